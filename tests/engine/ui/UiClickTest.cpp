// Tap routing: topmost target wins, CanvasGroups gate it, inactive objects and world-space
// canvases take nothing, and a press clicks only when released over the same button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
// Members initialise in declaration order, and the references depend on it: scene comes before
// everything taken from it, and hudObj and clicked come before the buttons made from them. The
// handlers hold this, so a fixture has to stay where it was built.
struct ClickFixture {
  Scene scene;
  UiSystem& ui = scene.System<UiSystem>();
  GameObject& hudObj = scene.CreateObject("Hud");
  Canvas& hud = hudObj.AddComponent<Canvas>();
  std::string clicked;

  // Two buttons of the same size at the centre of the canvas; B is drawn after A, so on top.
  Button& a = MakeButton("A", hudObj);
  Button& b = MakeButton("B", hudObj);

  // Only the size is set, so the rect keeps its centred anchors and covers (440, 860) to (640,
  // 1060) on the 1080 x 1920 canvas. Buttons made under different canvases therefore overlap
  // exactly, and a tap there tests order alone.
  Button& MakeButton(const std::string& name, GameObject& parent) {
    GameObject& o = scene.CreateObject(name, &parent.transform());
    o.AddComponent<UiRect>().SetSizeDelta({200, 200});
    o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    // The name is captured by copy because the parameter refers to a temporary std::string that is
    // gone after construction. Appending rather than assigning lets a test see the order of clicks
    // and any click too many.
    button.onClick().AddListener([this, name] { clicked += name; });
    return button;
  }
  // The child stretches over its whole parent and, being created last, is drawn over its earlier
  // siblings. Whether it takes taps depends on what the case adds to it.
  GameObject& Child(const char* name, GameObject& parent) {
    GameObject& o = scene.CreateObject(name, &parent.transform());
    o.AddComponent<UiRect>().SetStretch();
    return o;
  }
};

const Vector2 kCentre{540, 960};
}  // namespace

// Each case changes the two stacked buttons in one way and taps the same point once. Both the
// return value of Click and the handler that ran are checked, because a swallowed tap and a tap
// passed on to A differ in both.
TEST(UiClick, TopmostTargetWinsUnlessGatedOrHidden) {
  struct Case {
    const char* name;
    std::function<void(ClickFixture&)> setup;
    std::string expected;  // which handler runs; "" = none
    // True in exactly the cases where a handler runs; a tap that is blocked or swallowed gives
    // false.
    bool handled;
  } cases[] = {
      {"later sibling is on top", [](ClickFixture&) {}, "B", true},
      {"sibling order decides, not creation", [](ClickFixture& f) { f.b.transform().SetSiblingIndex(0); },
       "A", true},
      {"inactive button is skipped", [](ClickFixture& f) { f.b.gameObject().SetActive(false); }, "A", true},
      {"inactive parent hides the button",
       [](ClickFixture& f) {
         // The panel has no graphic, so it takes no tap itself. It covers the HUD, which keeps B
         // at the centre, and only the panel is switched off: B goes with it although its own flag
         // is untouched.
         GameObject& panel = f.Child("Panel", f.hudObj);
         f.b.transform().SetParent(&panel.transform(), false);
         panel.SetActive(false);
       },
       "A", true},
      {"disabled button: its image still swallows the tap", [](ClickFixture& f) { f.b.SetEnabled(false); },
       "", false},
      {"non-interactable button still blocks", [](ClickFixture& f) { f.b.SetInteractable(false); }, "",
       false},
      {"group without raycasts lets taps through",
       [](ClickFixture& f) { f.b.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, "A",
       true},
      {"non-interactable group above the button",
       [](ClickFixture& f) {
         // Unlike a group that lets raycasts through, this one still leaves B in the way: B's
         // handler does not run, and A below does not get the tap either.
         GameObject& row = f.Child("Assisten_Stack_Bg", f.hudObj);
         f.b.transform().SetParent(&row.transform(), false);
         row.AddComponent<CanvasGroup>().SetInteractable(false);
       },
       "", false},
      {"disabled group has no effect",
       [](ClickFixture& f) {
         // The group is first made to block its button and then disabled, so B can click only if
         // disabled groups are left out.
         CanvasGroup& g = f.b.gameObject().AddComponent<CanvasGroup>();
         g.SetInteractable(false);
         g.SetEnabled(false);
       },
       "B", true},
      {"full-screen image on top blocks",
       [](ClickFixture& f) { f.Child("Bg", f.hudObj).AddComponent<Image>(); }, "", false},
      {"image that is no raycast target does not block",
       [](ClickFixture& f) { f.Child("Shine", f.hudObj).AddComponent<Image>().SetRaycastTarget(false); }, "B",
       true},
      {"a label on the button passes the tap to it",
       [](ClickFixture& f) { f.Child("Label", f.b.gameObject()).AddComponent<Text>("$50"); }, "B", true},
      {"an icon on the button bubbles up to it",
       [](ClickFixture& f) { f.Child("Icon", f.b.gameObject()).AddComponent<Image>(); }, "B", true},
      {"a scaled-down button misses the edge tap",
       [](ClickFixture& f) {
         // B shrinks from 200 to 80 units about its centre, so its right edge moves from 640 to
         // 580. The tap at x = 635 misses it and still lands on A.
         f.b.transform().SetLocalScale({0.4f, 0.4f, 1});
       },
       "A", true},
      {"higher canvas wins",
       [](ClickFixture& f) {
         GameObject& top = f.scene.CreateObject("Popup");
         top.AddComponent<Canvas>().SetSortingOrder(5);
         f.MakeButton("P", top);
       },
       "P", true},
      {"lower canvas loses",
       [](ClickFixture& f) {
         // This canvas is created after the HUD, so only its sorting order of -1 can put it
         // underneath.
         GameObject& under = f.scene.CreateObject("Back");
         under.AddComponent<Canvas>().SetSortingOrder(-1);
         f.MakeButton("U", under);
       },
       "B", true},
      {"inactive canvas takes nothing",
       [](ClickFixture& f) {
         GameObject& top = f.scene.CreateObject("Popup");
         top.AddComponent<Canvas>().SetSortingOrder(5);
         f.MakeButton("P", top);
         // The set-up matches the winning pop-up above except for this line, so the tap reaching B
         // is due to the hidden canvas.
         top.SetActive(false);
       },
       "B", true},
      {"world-space canvas takes nothing",
       [](ClickFixture& f) {
         GameObject& sign = f.scene.CreateObject("Sign");
         Canvas& c = sign.AddComponent<Canvas>();
         c.SetRenderMode(CanvasRenderMode::WorldSpace);
         // With the reference size and the highest order, W would cover the tap point and win if
         // the canvas were treated as a screen one. Only the render mode keeps it out.
         c.SetSize({1080, 1920});
         c.SetSortingOrder(9);
         f.MakeButton("W", sign);
       },
       "B", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one set-up from leaking into the next and starts clicked
    // empty.
    ClickFixture f;
    c.setup(f);
    // Just inside the buttons' right edge, so the scaled-down case misses B.
    EXPECT_EQ(f.ui.Click(kCentre + Vector2{95, 0}), c.handled);
    EXPECT_EQ(f.clicked, c.expected);
  }
}

TEST(UiClick, MissesOutsideAndRaycastReportsTheTarget) {
  ClickFixture f;
  EXPECT_FALSE(f.ui.Click({10, 10}));
  EXPECT_EQ(f.clicked, "");
  const UiSystem::Hit hit = f.ui.Raycast(kCentre);
  // The target is the object that was hit and the button is the one that would take the tap; here
  // both sit on B's object.
  EXPECT_EQ(hit.target, &f.b.gameObject());
  EXPECT_EQ(hit.button, &f.b);
  EXPECT_EQ(f.ui.Raycast({10, 10}).target, nullptr);
}

TEST(UiClick, PressClicksOnlyWhenReleasedOverTheSameButton) {
  ClickFixture f;
  f.a.transform().SetLocalPosition({0, 400, 0});  // A above B now, apart
  f.ui.PointerDown(kCentre);
  // The press began on B and ends on A, now at y = 1360, so neither button clicks.
  f.ui.PointerUp(kCentre + Vector2{0, 400});
  EXPECT_EQ(f.clicked, "");
  f.ui.PointerDown(kCentre);
  // A drag of 50 stays within B's half width of 100, so the release still counts.
  f.ui.PointerDrag(kCentre + Vector2{50, 0});
  f.ui.PointerUp(kCentre + Vector2{50, 0});
  EXPECT_EQ(f.clicked, "B");
  // Hidden between press and release: no click.
  f.ui.PointerDown(kCentre);
  f.b.gameObject().SetActive(false);
  f.ui.PointerUp(kCentre);
  // A click on the hidden button would have made this "BB".
  EXPECT_EQ(f.clicked, "B");
}

// The higher order goes last although Top was created before Mid. Mid and the HUD share the
// default order, and the one created first is listed first.
TEST(UiClick, CanvasesListInDrawOrder) {
  ClickFixture f;
  GameObject& top = f.scene.CreateObject("Top");
  Canvas& topCanvas = top.AddComponent<Canvas>();
  topCanvas.SetSortingOrder(3);
  GameObject& mid = f.scene.CreateObject("Mid");
  Canvas& midCanvas = mid.AddComponent<Canvas>();
  EXPECT_EQ(f.ui.CanvasesInDrawOrder(), (std::vector<Canvas*>{&f.hud, &midCanvas, &topCanvas}));
}

TEST(UiClick, ClickObjectTapsLikeAPlayerWould) {
  ClickFixture f;
  // A has to move out from under B, or a tap on its label would land on B.
  f.a.transform().SetLocalPosition({0, 400, 0});
  GameObject& label = f.Child("Label", f.a.gameObject());
  label.AddComponent<Text>("$50");
  EXPECT_TRUE(f.ui.ClickObject(label));  // the label's button takes it
  EXPECT_TRUE(f.ui.ClickObject(f.b.gameObject()));
  EXPECT_EQ(f.clicked, "AB");

  // A pop-up drawn over the HUD takes the tap meant for the button below it.
  GameObject& popup = f.scene.CreateObject("Setting_Panel");
  popup.AddComponent<Canvas>().SetSortingOrder(1);
  f.Child("Bg", popup).AddComponent<Image>();
  EXPECT_FALSE(f.ui.ClickObject(f.b.gameObject()));
  // The pop-up goes away first, so the next tap can fail only because B itself is hidden.
  popup.SetActive(false);
  f.b.gameObject().SetActive(false);
  EXPECT_FALSE(f.ui.ClickObject(f.b.gameObject()));
  EXPECT_FALSE(UiSystem::DrawnRect(f.b.gameObject()).has_value());
  EXPECT_EQ(f.clicked, "AB");
}
