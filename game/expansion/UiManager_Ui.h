// Default UI objects of the HUD's pop-up panels, built under a screen-space canvas and wired into
// UiManager (and the free-hire offer panel). The scene builder calls these once; tests use them as
// fixtures. Layout is in reference-canvas units (1080 x 1920).
#pragma once

class Free_Assisten_Hire;
class Transform;
class UiManager;

namespace PanelsUi {

/// The HUD's settings button, the upgrade-and-hire panel (both tabs: five upgrade rows of five
/// pips, four hire slots and the cashier), the settings panel with its switches and the
/// no-internet panel. The panels start hidden and transparent; every button calls its UiManager
/// handler (the handlers play the press feedback themselves). Scene objects the panels only
/// show or hide (assistants, the cashier, the mission bar) are left for the scene to set.
void BuildPanels(UiManager& ui, Transform& canvas);

/// The free-hire offer panel on a new inactive object under `canvas` (the game manager shows it
/// when the offer comes up), with its preview character, swinging badge, advert and close buttons.
Free_Assisten_Hire& BuildFreeHire(Transform& canvas);

}  // namespace PanelsUi
