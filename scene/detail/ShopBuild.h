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
struct ShopCounter;
class Text;
class Transform;

namespace ShopBuilder::detail {

// Blob shadows under the people, in world units.
inline constexpr float kPersonShadow = 7;
// The see-through fill of an unpaid station's pad.
inline const Color kPadFill = Color(1.0f, 0.97f, 0.9f, 0.5f);

// World-space signs over stations: canvas size in canvas pixels, world units per canvas pixel, and
// the alpha of their dark back (0: no back). One row per kind of sign, so signs of a kind match.
struct SignStyle {
  Vector2 size;
  float unitsPerPixel;
  float backAlpha;
};
inline constexpr SignStyle kCounterTag{{160, 70}, 0.15f, 0.5f};
inline constexpr SignStyle kZoneTag{{200, 80}, 0.15f, 0.5f};
inline constexpr SignStyle kBedSign{{160, 90}, 0.14f, 0.45f};
inline constexpr SignStyle kTubTag{{160, 70}, 0.14f, 0.45f};
inline constexpr SignStyle kLevelSign{{160, 90}, 0.12f, 0};
// Font sizes of the signs' captions, in canvas pixels.
inline constexpr int kPriceFont = 44;
inline constexpr int kLevelFont = 36;
inline constexpr int kLevelPriceFont = 32;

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
  /// A world-space sign at `local` under `parent`. `unitScale` multiplies the style's world units
  /// per pixel: a sign under a parent scaled by s passes 1/s, so it reads at the style's size.
  GameObject& Sign(const std::string& name, Transform* parent, Vector3 local, const SignStyle& style,
                   float unitScale = 1);
  /// A caption on `sign` reading `text`, over the sign's part between the anchors.
  Text& Caption(const std::string& name, GameObject& sign, const std::string& text, int fontSize,
                Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1});

  void BuildMap(const LayoutMap& map, const std::string& prefix = "");
  void BuildDoor(const LayoutMap& map);
  void BuildMap2(const LayoutMap& map);

  void BuildCounter(int map, const LayoutCounter& c);
  void CounterFootprint(const std::string& key, Vector3 at, Vector3 size);
  void CounterSlots(int map, const LayoutCounter& c, GameObject& root, Vector3 size, ShopCounter& sc);
  void CounterAssistant(const std::string& key, const LayoutCounter& c, GameObject& root, ShopCounter& sc);
  void CounterUpgradePad(const std::string& key, const LayoutCounter& c, ShopCounter& sc);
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
