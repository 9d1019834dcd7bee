// How the shop looks from where the player sees it: the follow camera frames enough of the shop to
// recognise it, and the people, pets and stations are composed to stand on the floor at a size
// that fits their bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Camera.h"
#include "engine/model/RenderWorld.h"
#include "engine/store/StoreSystem.h"
#include "game/customers/SpwnePuppy.h"
#include "scene/Looks.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"
#include "tests/scene/ShopRun.h"

namespace {

struct Bounds {
  Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

// The box around every part as drawn (each part's unit mesh through its placement); flat kinds
// have no thickness.
Bounds BoundsOf(const Model& m, const Matrix4& object = Matrix4::Identity()) {
  Bounds b;
  for (size_t i = 0; i < m.Parts().size(); ++i) {
    const MeshKind kind = m.Parts()[i].mesh;
    const float h = kind == MeshKind::Plane || kind == MeshKind::Disc ? 0.0f : 0.5f;
    const Matrix4 world = object * m.PartMatrices()[i];
    for (float x : {-0.5f, 0.5f})
      for (float y : {-h, h})
        for (float z : {-0.5f, 0.5f}) {
          Vector3 p = world.TransformPoint({x, y, z});
          b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
          b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
  }
  return b;
}

std::set<std::tuple<float, float, float>> Colours(const Model& m) {
  std::set<std::tuple<float, float, float>> c;
  for (const ModelPart& p : m.Parts()) c.insert({p.color.r, p.color.g, p.color.b});
  return c;
}

bool Wears(const Model& m, Color colour) {
  return Colours(m).count({colour.r, colour.g, colour.b}) > 0;
}

}  // namespace

TEST(Looks, FollowCameraFramesTheShopAroundTheStart) {
  ShopRun run;
  const Shop& shop = *run.shop;
  const CameraView view = RenderWorld::ActiveView(run.scene, kPortrait);
  ASSERT_EQ(view.source, shop.mainCamera->GetComponent<Camera>());

  // Tilted like an idle-arcade view: well down at the floor, but not straight down.
  const Vector3 forward = view.rotation * Vector3::Forward();
  const float tilt = std::asin(-forward.y) * kRad2Deg;
  EXPECT_GT(tilt, 45.0f);
  EXPECT_LT(tilt, 60.0f);

  // From the start a player sees itself, the reception, the first counter and the first beds.
  const ShopLayout& layout = shop.layout;
  struct Sight {
    std::string what;
    Vector3 at;
  };
  std::vector<Sight> sights = {
      {"player", shop.player->transform().Position()},
      {"reception", {layout.map1.reception.position.x, 0, layout.map1.reception.position.y}},
      {"counter 1", {layout.map1.counters[0].position.x, 0, layout.map1.counters[0].position.y}},
      {"dustbin", {layout.map1.dustbin.x, 0, layout.map1.dustbin.y}}};
  for (int i = 0; i < 3; ++i)
    sights.push_back({"bed " + std::to_string(layout.map1.beds[static_cast<size_t>(i)].id),
                      {layout.map1.beds[static_cast<size_t>(i)].position.x, 0,
                       layout.map1.beds[static_cast<size_t>(i)].position.y}});
  for (const Sight& s : sights) {
    Vector2 p = OnScreen(view, s.at);
    EXPECT_LT(std::fabs(p.x), 1.0f) << s.what << " is off the side of the screen at x " << p.x;
    EXPECT_LT(std::fabs(p.y), 1.0f) << s.what << " is off the top or bottom at y " << p.y;
  }

  // The player sits below the middle (more shop ahead than street behind), above the joystick,
  // and stays big enough to make out.
  const Vector3 feet = shop.player->transform().Position();
  const Vector2 low = OnScreen(view, feet), high = OnScreen(view, feet + Vector3{0, 24, 0});
  EXPECT_LT(low.y, 0.0f);
  EXPECT_GT(low.y, -0.5f);
  EXPECT_GT(high.y - low.y, 0.07f) << "the player is a speck";
}

// Every figure stands on the floor (feet at 0, not sunk or floating), is as tall as its kind and
// keeps within a footprint close to its collider, so it neither hovers nor pokes through walls.
TEST(Looks, FiguresStandOnTheFloorAtTheirSize) {
  struct Figure {
    std::string what;
    std::function<void(Model&)> make;
    float minHeight, maxHeight, maxHalfWidth;
  };
  std::vector<Figure> figures = {
      {"player", [](Model& m) { Looks::Player(m); }, 24, 30, 8},
      {"staff", [](Model& m) { Looks::Staff(m, Looks::kStaffUniform); }, 21, 28, 8},
      {"vip owner", [](Model& m) { Looks::Owner(m, 0, true); }, 26, 34, 8},
  };
  for (int look = 0; look < 6; ++look)
    figures.push_back(
        {"owner " + std::to_string(look), [look](Model& m) { Looks::Owner(m, look, false); }, 22, 32, 8});
  for (bool vip : {false, true})
    for (int coat = 0; coat < 4; ++coat)
      for (Pet_Type kind : {Pet_Type::Dog, Pet_Type::cat})
        figures.push_back({std::string(vip ? "vip " : "") + (kind == Pet_Type::Dog ? "dog " : "cat ") +
                               std::to_string(coat),
                           [=](Model& m) { Looks::Pet(m, kind, coat, vip); }, 11, 17, 11});
  for (const Figure& f : figures) {
    Model m;
    f.make(m);
    ASSERT_FALSE(m.Parts().empty()) << f.what;
    const Bounds b = BoundsOf(m);
    EXPECT_NEAR(b.min.y, 0.0f, 0.6f) << f.what << " does not stand on the floor";
    EXPECT_GE(b.max.y, f.minHeight) << f.what;
    EXPECT_LE(b.max.y, f.maxHeight) << f.what;
    for (float side : {b.min.x, b.max.x, b.min.z, b.max.z})
      EXPECT_LE(std::fabs(side), f.maxHalfWidth) << f.what << " sticks out";
  }
}

// Who is who at a glance: only the player wears the shop colour, helpers their uniform, VIPs gold,
// and neighbouring looks of owners and pets never repeat.
TEST(Looks, CharactersAreToldApartByTheirColours) {
  Model player, staff, cashier, vipOwner, vipDog;
  Looks::Player(player);
  Looks::Staff(staff, Looks::kStaffUniform);
  Looks::Staff(cashier, Looks::kCashierUniform);
  Looks::Owner(vipOwner, 0, true);
  Looks::Pet(vipDog, Pet_Type::Dog, 0, true);
  EXPECT_TRUE(Wears(player, Looks::kShopColor));
  EXPECT_TRUE(Wears(staff, Looks::kStaffUniform));
  EXPECT_FALSE(Wears(staff, Looks::kShopColor));
  EXPECT_TRUE(Wears(cashier, Looks::kCashierUniform));
  EXPECT_FALSE(Wears(player, Looks::kStaffUniform));
  const Color gold = Color::Hex(0xffc83d);
  EXPECT_TRUE(Wears(vipOwner, gold));
  EXPECT_TRUE(Wears(vipDog, gold));

  for (int look = 0; look < 6; ++look) {
    Model a, b;
    Looks::Owner(a, look, false);
    Looks::Owner(b, look + 1, false);
    EXPECT_NE(Colours(a), Colours(b)) << "owner looks " << look << " and " << look + 1;
    EXPECT_FALSE(Wears(a, Looks::kShopColor)) << "owner look " << look;
  }
  for (Pet_Type kind : {Pet_Type::Dog, Pet_Type::cat})
    for (int coat = 0; coat < 4; ++coat) {
      Model a, b;
      Looks::Pet(a, kind, coat, false);
      Looks::Pet(b, kind, coat + 1, false);
      EXPECT_NE(Colours(a), Colours(b)) << "coats " << coat << " and " << coat + 1;
      Model cat, dog;
      Looks::Pet(dog, Pet_Type::Dog, coat, false);
      Looks::Pet(cat, Pet_Type::cat, coat, false);
      auto kinds = [](const Model& m) {
        std::set<MeshKind> k;
        for (const ModelPart& p : m.Parts()) k.insert(p.mesh);
        return k;
      };
      EXPECT_TRUE(kinds(cat).count(MeshKind::Cone)) << "a cat has pointed ears";
      EXPECT_FALSE(kinds(dog).count(MeshKind::Cone)) << "a dog's ears hang";
    }
}

// Parts laid out in world units under a scaled object (a table at its reveal scale) land where
// they were meant to once unscaled, quarter-turned parts included.
TEST(Looks, UnscaledPartsLandAtTheirWorldSize) {
  const Vector3 scales[] = {{1.2f, 1.2f, 1.5f}, {0.3f, 0.2f, 0.3f}, {1.72f, 1.0f, 0.4f}};
  for (Vector3 scale : scales) {
    Model meant, scaled;
    for (Model* m : {&meant, &scaled}) {
      m->Add(MeshKind::Box, Color::White(), {20, 12, 50}, {0, 6, 0});
      m->Add(MeshKind::Cylinder, Color::White(), {2, 6, 3}, {4, 14, -20}, {90, 0, 0});
      m->Add(MeshKind::Capsule, Color::White(), {1, 4, 2}, {-3, 10, 5}, {0, 0, 90});
    }
    Looks::Unscale(scaled, scale);
    const Matrix4 object = Matrix4::Scaling(scale);
    for (size_t i = 0; i < meant.Parts().size(); ++i) {
      Model one, other;
      one.MutableParts().push_back(meant.Parts()[i]);
      other.MutableParts().push_back(scaled.Parts()[i]);
      const Bounds a = BoundsOf(one), b = BoundsOf(other, object);
      for (auto [x, y] : {std::pair{a.min, b.min}, std::pair{a.max, b.max}}) {
        EXPECT_NEAR(x.x, y.x, 1e-3f) << "part " << i;
        EXPECT_NEAR(x.y, y.y, 1e-3f) << "part " << i;
        EXPECT_NEAR(x.z, y.z, 1e-3f) << "part " << i;
      }
    }
  }
}

// In the built shop the movers get their looks and a shadow, and a crowd of owners from the pools
// is varied although the spawner has only two owner templates.
TEST(Looks, BuiltShopDressesItsCrowd) {
  ShopRun run;
  const Shop& shop = *run.shop;
  ASSERT_NE(shop.player->GetComponent<BlobShadow>(), nullptr);
  EXPECT_TRUE(Wears(*shop.player->GetComponent<Model>(), Looks::kShopColor));
  for (GameObject* a : shop.assistants) {
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Wears(*a->GetComponent<Model>(), Looks::kStaffUniform)) << a->name();
    EXPECT_NE(a->GetComponent<BlobShadow>(), nullptr) << a->name();
  }
  for (int i = 0; i < 5 * 60; ++i) run.scene.Tick();  // the spawner fills its pools in stages
  ASSERT_GE(shop.spawner->CharecterClone.size(), 4u);
  std::set<std::set<std::tuple<float, float, float>>> outfits;
  for (GameObject* o : shop.spawner->CharecterClone) {
    EXPECT_NE(o->GetComponent<BlobShadow>(), nullptr);
    outfits.insert(Colours(*o->GetComponent<Model>()));
  }
  EXPECT_GE(outfits.size(), 4u);
  std::set<std::set<std::tuple<float, float, float>>> coats;
  for (GameObject* p : shop.spawner->Puppy_Clone) coats.insert(Colours(*p->GetComponent<Model>()));
  EXPECT_GE(coats.size(), 4u);
}
