/*
 * Build equips one map: it gets the scene's dispatcher, fills that map's point lists in it, then
 * creates four inactive workers and wires each AI_Player to its agent, post and carrying points.
 * It does not touch the dispatcher's assistant lists. Call it once per map, since each call
 * appends the pick-up points again and creates four more workers.
 */
#include "game/assistants/AiStaff.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Model.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiPlayerHandle.h"

namespace {
const Color kBodyColor = Color::Hex(0x4a8fd8);
const Color kHeadColor = Color::Hex(0xf1c9a5);
/// Stops short enough to count as standing at its post (AI_Player::kPostReach).
constexpr float kStoppingDistance = 1.0f;

GameObject& Point(Scene& scene, const std::string& name, Vector3 at) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(at);
  return o;
}
}  // namespace

namespace AiStaff {

AiPlayerHandle& Dispatcher(Scene& scene) {
  // Only an object that carries the component counts; if the one found merely has the name, a new
  // object is made.
  if (GameObject* existing = scene.Find("AiPlayerHandle"))
    if (auto* handle = existing->GetComponent<AiPlayerHandle>()) return *handle;
  return scene.CreateObject("AiPlayerHandle").AddComponent<AiPlayerHandle>();
}

std::array<GameObject*, 4> Build(Scene& scene, GameData* data, const AiStaffPoints& points) {
  std::array<GameObject*, 4> slots{};
  // Any other map number returns four null slots before an object is created.
  if (points.map != 1 && points.map != 2) return slots;
  const bool two = points.map == 2;
  const std::string tag = two ? "_Medical" : "";

  AiPlayerHandle& handle = Dispatcher(scene);
  std::vector<Transform*>& take = two ? handle.Dog_Take_Point_Medical : handle.Dog_Take_Point;
  int n = 0;
  for (Vector3 p : points.takePoints)
    take.push_back(&Point(scene, "Dog_Take_Point" + tag + "_" + std::to_string(++n), p).transform());
  std::vector<Transform*>& tables = two ? handle.TableID_Target_Medical : handle.TableID_Target;
  // Three entries exist even when a counter is missing, because the index is the item id: with
  // only food and milk set, the list is point, null, point.
  tables.assign(3, nullptr);
  for (std::size_t id = 0; id < 3; ++id)
    if (points.tablePoints[id])
      tables[id] = &Point(scene, "TableID_Target" + tag + "_" + std::to_string(id), *points.tablePoints[id])
                        .transform();

  const Vector3 firstPost = points.posts.empty() ? Vector3{} : points.posts.front();
  for (int slot = 1; slot <= 4; ++slot) {
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // With two posts, slots 3 and 4 both get posts[0]; with none, all four get a default Vector3.
    const Vector3 post = i < points.posts.size() ? points.posts[i] : firstPost;
    const std::string key = std::to_string(points.map) + "_" + std::to_string(slot);
    // The post is an object of its own, not a child of the worker, so it stays put while the
    // worker walks.
    Transform& postPoint = Point(scene, "First_Point_" + key, post).transform();

    GameObject& a = scene.CreateObject("AI_Player_" + key);
    // Hidden before anything is added, so the worker is not shown until the fields below are
    // filled.
    a.SetActive(false);
    a.SetTag("Ai_Player");
    a.transform().SetPosition(points.entrance.value_or(post));
    a.AddComponent<Animator>("Idel",
                             std::vector<std::string>{"Idel", "Idel_prop", "WalkN", "WalkO", "Hover_O"});
    auto& agent = a.AddComponent<NavAgent>();
    agent.stoppingDistance = kStoppingDistance;
    agent.radius = 4;
    // A moving body for the trigger zones it walks into (reception, counters, beds); a trigger
    // itself, so the player walks through it.
    a.AddComponent<Rigidbody>();
    auto& body = a.AddComponent<CapsuleCollider>();
    body.SetIsTrigger(true);
    body.SetRadius(4);
    body.SetHeight(20);
    body.SetCenter({0, 10, 0});
    a.AddComponent<Model>(MeshKind::Capsule, kBodyColor, Vector3{8, 16, 8}, Vector3{0, 8, 0})
        .Add(MeshKind::Sphere, kHeadColor, {7, 7, 7}, {0, 19, 0});

    AI_Player& ai = a.AddComponent<AI_Player>();
    ai.Data = data;
    ai.Map_No = points.map;
    ai.AI_Type = two ? AiType::Map2 : AiType::Map1;
    ai.getType = kSlotKinds[i];
    // Ids run on across the maps: slot 3 of map 2 gets (2 - 1) * 4 + 3 = 7.
    ai.Ai_playerID = (points.map - 1) * 4 + slot;
    ai.Agent = &agent;
    ai.First_Point = &postPoint;
    ai.DogCapacity = points.petsPerTrip;
    // Both carrying points are children placed in local coordinates, so they follow the worker.
    GameObject& dish = scene.CreateObject("Dish", &a.transform());
    dish.transform().SetLocalPosition({0, 12, 6});
    ai.Dish = &dish.transform();
    GameObject& pets = scene.CreateObject("Temp_Dish", &a.transform());
    pets.transform().SetLocalPosition({0, 14, 6});
    ai.Temp_Dish = &pets.transform();
    slots[i] = &a;
  }
  return slots;
}

}  // namespace AiStaff
