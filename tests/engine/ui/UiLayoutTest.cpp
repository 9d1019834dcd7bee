// Layout in the reference canvas: anchors, pivots, nesting, scales about pivots, world-space
// canvases, and the window-to-canvas mapping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace {
// Compares with a small tolerance because layout is float arithmetic. A failure is reported at
// these lines, not at the caller, so loops need a SCOPED_TRACE to tell which case it was.
void ExpectRect(const Rect2D& r, const Rect2D& e) {
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

struct LayoutFixture : ::testing::Test {
  Scene scene;
  GameObject& canvasObj = scene.CreateObject("Canvas");
  Canvas& canvas = canvasObj.AddComponent<Canvas>();

  // Without a parent the element goes directly under the canvas. A new rect is anchored at its
  // parent's centre, and several tests rely on that by setting only a size.
  UiRect& Element(const char* name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent : &canvasObj.transform()).AddComponent<UiRect>();
  }
};
}  // namespace

// The size is the anchors' share of the parent plus the size delta, and the pivot sits at the
// anchor point plus the position. For the top bar that is 1080 + 0 wide and 0 + 200 high, with its
// top edge at 1920 - 30 = 1890 and so its bottom at 1690.
TEST_F(LayoutFixture, AnchorsPivotAndOffsetsPlaceTheRect) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect2D expected;  // bottom-left origin, canvas 1080 x 1920
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 200}, {0, 1690, 1080, 200}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Elements of earlier cases stay on the canvas; each is laid out against its parent alone, so
    // they do not disturb one another.
    UiRect& r = Element(c.name);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.position);
    r.SetSizeDelta(c.sizeDelta);
    ExpectRect(r.Rect(), c.expected);
    EXPECT_EQ(r.GetCanvas(), &canvas);
  }
}

TEST_F(LayoutFixture, ChildrenLayOutInTheirParentAndPlainObjectsCoverTheirParent) {
  UiRect& panel = Element("Panel");
  panel.SetAnchors({0, 0}, {0, 0});
  panel.SetPivot({0, 0});
  panel.SetAnchoredPosition({100, 100});
  panel.SetSizeDelta({400, 200});
  // An object without a UiRect takes its parent's whole area, so the child is centred in the 400 x
  // 200 panel at (300, 200) and its corner lies at (250, 150).
  GameObject& plain = scene.CreateObject("Group", &panel.transform());  // no UiRect
  UiRect& child = Element("Child", &plain.transform());
  child.SetSizeDelta({100, 100});
  ExpectRect(child.Rect(), {250, 150, 100, 100});

  // Tweens move elements through the Transform: the anchored position follows.
  child.transform().SetLocalPosition({25, -10, 5});
  // Only x and y carry over to the anchored position; the z of 5 plays no part in the layout.
  EXPECT_EQ(child.anchoredPosition(), (Vector2{25, -10}));
  ExpectRect(child.Rect(), {275, 140, 100, 100});
}

// The walk goes depth first, parents before children and siblings in order, and passes on scale
// and alpha multiplied down the tree. The tree holds two scaled levels, two groups and a hidden
// branch so that each of these shows.
TEST_F(LayoutFixture, WalkVisitsInDrawOrderWithScalesAboutPivotsAndGroupAlpha) {
  UiRect& popup = Element("Popup");
  popup.SetSizeDelta({400, 400});  // centred: (340, 760) to (740, 1160)
  popup.transform().SetLocalScale({0.5f, 0.5f, 1});
  popup.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  UiRect& corner = Element("Corner", &popup.transform());
  // Anchor and pivot both sit at the top right, so the element hangs on the popup's corner and its
  // own scale shrinks it towards that point.
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({100, 100});
  corner.transform().SetLocalScale({0.5f, 0.5f, 1});
  corner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  UiRect& hidden = Element("Hidden", &popup.transform());
  Element("HiddenChild", &hidden.transform());
  // The child stays active itself, yet it must be missing from the list too, because the walk
  // skips a hidden object's whole branch.
  hidden.gameObject().SetActive(false);
  Element("Last");

  std::vector<UiNode> nodes;
  // The nodes are copied out so that they can be checked by visiting order: 1 is the popup and 2
  // is its corner.
  canvas.Walk([&](const UiNode& n) { nodes.push_back(n); });
  std::vector<std::string> names;
  for (const UiNode& n : nodes) names.push_back(n.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Popup", "Corner", "Last"}));

  // The layout rect leaves scale out; the drawn rect has it applied. Both share the centre (540,
  // 960).
  ExpectRect(nodes[1].layout, {340, 760, 400, 400});
  ExpectRect(nodes[1].drawn, {440, 860, 200, 200});  // half size about its centre
  // The corner keeps to the popup's scaled corner, then halves again about its own pivot.
  ExpectRect(nodes[2].layout, {640, 1060, 100, 100});
  // The popup's drawn corner is at (640, 1060). The corner's scale is 0.5 x 0.5 = 0.25, so 100
  // becomes 25 and the rect starts at (615, 1035).
  ExpectRect(nodes[2].drawn, {615, 1035, 25, 25});
  EXPECT_FLOAT_EQ(nodes[2].scale.y, 0.25f);
  EXPECT_FLOAT_EQ(nodes[2].alpha, 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(corner.gameObject()), 0.25f);
  EXPECT_EQ(nodes[2].depth, 2);
}

// The scale is the smaller of the width and height ratios, so the whole canvas fits, and the spare
// space is split evenly. For 1920 x 1080 that is 1080 / 1920 = 0.5625, a drawn width of 607.5 and
// bars of (1920 - 607.5) / 2 = 656.25.
TEST(CanvasViewport, LetterboxesTheReferenceCanvasIntoAnyWindow) {
  struct Case {
    Vector2 window;
    float scale;
    Vector2 offset;
  } cases[] = {
      {{540, 960}, 0.5f, {0, 0}},             // the default window: exact half
      {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
      {{1080, 2400}, 1.0f, {0, 240}},         // tall phone: bars top and bottom
  };
  for (const Case& c : cases) {
    const CanvasViewport v = CanvasViewport::ForWindow(c.window);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(v.offset.y, c.offset.y);
    // The window's centre is the canvas centre; the canvas's top-left is the window's top-left
    // corner of the drawn area (the y axis flips).
    const Vector2 centre = v.ScreenToCanvas(c.window * 0.5f);
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
    const Vector2 topLeft = v.ScreenToCanvas(c.offset);
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1920, 1e-3f);
    // Going to the screen and back must return the same point, which ties the two mappings
    // together for each window.
    const Vector2 back = v.CanvasToScreen({100, 200});
    const Vector2 again = v.ScreenToCanvas(back);
    EXPECT_NEAR(again.x, 100, 1e-3f);
    EXPECT_NEAR(again.y, 200, 1e-3f);
  }
}

TEST(WorldCanvas, HasItsOwnSizeAndMapsPointsAroundItsPivot) {
  Scene scene;
  GameObject& sign = scene.CreateObject("BadNotice");
  Canvas& c = sign.AddComponent<Canvas>();
  c.SetRenderMode(CanvasRenderMode::WorldSpace);
  c.SetSize({200, 100});
  c.SetWorldUnitsPerPixel(0.01f);
  sign.transform().SetLocalScale({2, 2, 2});
  // The transform's scale of 2 does not touch the canvas's own rect; it only enters when a point
  // is turned into a world offset.
  ExpectRect(c.CanvasRect(), {0, 0, 200, 100});
  const Vector2 topRight = c.WorldOffset({200, 100});
  EXPECT_NEAR(topRight.x, 2.0f, 1e-5f);  // 100 units right of the centre x 0.01 x scale 2
  // The top edge is 50 units above the centre, so 50 x 0.01 x 2 = 1.
  EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
  UiRect& price = scene.CreateObject("Prize_Text", &sign.transform()).AddComponent<UiRect>();
  price.SetStretch();
  // A stretched child fills the canvas's own 200 x 100, not the reference size that screen
  // canvases use.
  ExpectRect(price.Rect(), {0, 0, 200, 100});
}
