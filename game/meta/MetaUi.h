// Default UI objects of the mission panel, the tutorial's introductions and the loading screen,
// built under a screen-space canvas and wired into their components. The scene builder calls these
// once; tests use them as fixtures. Layout is in reference-canvas units (1080 x 1920).
#pragma once

class DemoGame;
class Loading;
class Target_UI;
class Transform;
struct DemoTexts;

namespace MetaUi {

/// HUD mission bar, new-mission popup, completion popup and the shared dark background. The popups
/// start hidden; their buttons call CloseTarget, OK_Achivment and Double_Ad.
void BuildTargetUi(Target_UI& panel, Transform& canvas);

/// The owner's and the pet carer's sliding panels with their text boxes and skip buttons, and the
/// waiting hint. Also copies the texts into the tutorial (DemoGame::Configure).
void BuildDemoUi(DemoGame& demo, Transform& canvas, const DemoTexts& texts);

/// Loading screen: title, decorations, the fill bar and three dots.
void BuildLoadingUi(Loading& loading, Transform& canvas);

}  // namespace MetaUi
