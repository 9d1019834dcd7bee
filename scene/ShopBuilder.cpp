// The order in which the shop is built, and the helpers every area of it uses; each area's own
// steps are in scene/detail, one file an area.
#include "scene/ShopBuilder.h"

#include "scene/detail/ShopBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Model.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoad.h"
#include "scene/Looks.h"
#include "scene/Shop.h"

namespace ShopBuilder::detail {

// Water gives 1 and Milk 2; Food falls through to 0, as does any other text, so a new kind needs
// its own line here.
int NeedOf(const std::string& kind) {
  if (kind == "Water") return 1;
  if (kind == "Milk") return 2;
  return 0;
}

Color ItemColor(const std::string& kind) {
  if (kind == "Water") return Color::Hex(0x4fb4f0);
  if (kind == "Milk") return Color::Hex(0xf6f6f0);
  return Color::Hex(0xf09a4a);
}

Shop& Builder::Build() {
  // This local stays alive until Build returns, so the batch spans every object created below.
  auto batch = m_scene.Batch();
  GameObject& root = m_scene.CreateObject("Shop");
  m_shop = &root.AddComponent<Shop>();
  m_shop->layout = m_layout;
  m_shop->record = m_layout.record;

  // The save store comes first: its start branch must have run before anything reads the record.
  m_shop->save = &m_scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
  // The pointer goes to the Shop's own record, filled just above, and not to the copy inside the
  // layout, which stays as it was read.
  m_shop->save->gameData = &m_shop->record;

  BuildMap(m_layout.map1);
  // The flag is set when the layout reads a second map. It gates both this call and BuildMap2
  // below, so that map gets its floor and its stations together or neither.
  if (m_layout.map2.present) BuildMap(m_layout.map2, "Map2_");
  BuildPlayer(m_layout.map1);
  BuildHud();
  BuildCamera();
  BuildManager();
  for (const LayoutCounter& c : m_layout.map1.counters) BuildCounter(1, c);
  BuildDustbin(m_layout.map1);
  BuildGifts(m_layout.map1);
  BuildPlaceholders(m_layout.map1);
  BuildCustomers(m_layout.map1);
  BuildCheckout(m_layout.map1);
  BuildTubs(m_layout.map1);
  if (m_options.assistants) BuildStaff(m_layout.map1);
  if (m_layout.map2.present) BuildMap2(m_layout.map2);
  BuildPanels();
  BuildAnalytics();
  BuildMeta();
  BuildEffects();
  // Last: the cues point at the till, the staff, the upgrade table and the rate prompt.
  BuildCues();
  return *m_shop;
}

GameObject& Builder::Object(const std::string& name, Transform* parent, Vector3 local) {
  GameObject& o = m_scene.CreateObject(name, parent);
  // With a parent the vector is an offset in the parent's space; without one it is taken as a
  // world position, whatever the parameter is called.
  if (parent)
    o.transform().SetLocalPosition(local);
  else
    o.transform().SetPosition(local);
  return o;
}

GameObject& Builder::Sign(const std::string& name, Transform* parent, Vector3 local, const SignStyle& style,
                          float unitScale) {
  GameObject& sign = Object(name, parent, local);
  auto& canvas = sign.AddComponent<Canvas>();
  canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
  canvas.SetSize(style.size);
  // The scale touches only the world size, so text and anchors keep their pixel layout: a sign 200
  // pixels wide at 0.1 units per pixel is 20 units wide, and 40 with a unitScale of 2.
  canvas.SetWorldUnitsPerPixel(style.unitsPerPixel * unitScale);
  if (style.backAlpha > 0) sign.AddComponent<Image>("price_tag").SetColor(Color{0, 0, 0, style.backAlpha});
  return sign;
}

Text& Builder::Caption(const std::string& name, GameObject& sign, const std::string& text, int fontSize,
                       Vector2 anchorMin, Vector2 anchorMax) {
  GameObject& label = Object(name, &sign.transform());
  auto& rect = label.AddComponent<UiRect>();
  if (anchorMin == Vector2{0, 0} && anchorMax == Vector2{1, 1}) {
    rect.SetStretch();
  } else {
    // With a zero size delta the label fills exactly the span between its anchors: from {0, 0.5}
    // to {1, 1} it takes the full width and half the height of the sign.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0, 0});
  }
  Text& caption = label.AddComponent<Text>(text);
  caption.SetFontSize(fontSize);
  return caption;
}

// A solid box standing on the floor: blocks the player's controller and the navigation mesh.
Model& Builder::Solid(const LayoutBox& box, int layer) {
  GameObject& o = Object(box.name, nullptr, OnFloor(box.center));
  o.SetLayer(layer);
  o.transform().SetEulerAngles({0, box.yaw, 0});
  Vector3 size{box.size.x, box.height, box.size.y};
  // The object's origin is on the floor, so the box is raised by half its height: one 30 tall is
  // centred at 15 and spans 0 to 30. The collider and the obstacle must share this centre and
  // size.
  Vector3 center{0, box.height / 2, 0};
  auto& col = o.AddComponent<BoxCollider>();
  col.SetSize(size);
  col.SetCenter(center);
  o.AddComponent<NavObstacle>(center, size);
  return o.AddComponent<Model>();
}

GameObject& Builder::Note(const std::string& name, Transform* parent, bool gold) {
  GameObject& n = Object(name, parent);
  Looks::Note(n.AddComponent<Model>(), gold);
  return n;
}

}  // namespace ShopBuilder::detail

namespace ShopBuilder {

Shop& Build(Scene& scene, const Options& options) {
  return Build(scene, ShopLayout::Load(), options);
}

Shop& Build(Scene& scene, const ShopLayout& layout, const Options& options) {
  // The Builder is a temporary that ends with this statement. The Shop it returns belongs to an
  // object of the scene and holds its own copy of the layout, so the caller's layout may go away
  // afterwards.
  return detail::Builder(scene, layout, options).Build();
}

}  // namespace ShopBuilder
