// What the areas of the shop build share: the Builder whose steps the files of this folder carry
// out (one area of the shop each), and the sizes and helpers more than one area uses.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "scene/ShopBuilder.h"
#include "scene/ShopLayout.h"

class GameManager;
class GameObject;
class Model;
class PlayerData;
class Player_Movment;
class Scene;
class Shop;
class Text;
class Transform;

namespace ShopBuilder::detail {

// Blob shadows under the people, in world units.
inline constexpr float kPersonShadow = 7;
// The see-through fill of an unpaid station's pad.
inline const Color kPadFill = Color(1.0f, 0.97f, 0.9f, 0.5f);

inline Vector3 OnFloor(Vector2 p, float y = 0) {
  return {p.x, y, p.y};
}

// What a pet asks for: 0 food, 1 water, 2 milk.
int NeedOf(const std::string& kind);
Color ItemColor(const std::string& kind);

// A tub's own VIP pet, made when the tub calls one in.
GameObject& MakeTubPet(Scene& scene, int look);

class Builder {
 public:
  Builder(Scene& scene, const ShopLayout& layout, const Options& options)
      : m_scene(scene), m_layout(layout), m_options(options) {}

  Shop& Build();

 private:
  GameObject& Object(const std::string& name, Transform* parent = nullptr, Vector3 local = {});
  Model& Solid(const LayoutBox& box, int layer);
  GameObject& Note(const std::string& name, Transform* parent, bool gold);

  void BuildMap(const LayoutMap& map, const std::string& prefix = "");
  void BuildDoor(const LayoutMap& map);
  void BuildMap2(const LayoutMap& map);

  void BuildCounter(int map, const LayoutCounter& c);
  void BuildDustbin(const LayoutMap& map);
  void BuildGifts(const LayoutMap& map);
  GameObject& Spot(const LayoutSpot& s, Color color, bool active);
  static Vector3 UpgradeStandPoint(const LayoutSpot& t);
  GameObject& UpgradeTable(const LayoutSpot& t);
  void BuildPlaceholders(const LayoutMap& map);
  void BuildCheckout(const LayoutMap& map);
  void BuildTubs(const LayoutMap& map);

  void BuildPlayer(const LayoutMap& map);
  void BuildStaff(const LayoutMap& map, int mapNo = 1);
  GameObject& Bed(const LayoutSpot& b, Transform* group, GameObject* area, int map);
  void BuildCustomers(const LayoutMap& map, int mapNo = 1, Transform* areaParent = nullptr);
  static void InstallLinks();

  Text& HudText(Transform& parent, const std::string& name, const LayoutHudElement& e,
                const std::string& text);
  void BuildHud();
  void BuildCamera();
  GameObject* RevealCamera(const std::string& name, Vector3 target);
  void BuildManager();
  void BuildPanels();
  void BuildAnalytics();
  GameObject& Marker(const std::string& name, Vector3 at);
  void BuildMeta();

  void BuildEffects();
  GameObject& HireCamera(const std::string& name, GameObject* worker);
  void BuildCues();

  Scene& m_scene;
  const ShopLayout& m_layout;
  Options m_options;
  std::map<std::string, GameObject*> m_markers;
  Shop* m_shop = nullptr;
  GameManager* m_manager = nullptr;
  Player_Movment* m_mover = nullptr;
  int m_tutorialBed = 0;
  GameObject* m_cashier = nullptr;
  std::array<GameObject*, 4> m_staff{};
  std::array<GameObject*, 4> m_staffMap2{};
  PlayerData* m_stack = nullptr;
};

}  // namespace ShopBuilder::detail
