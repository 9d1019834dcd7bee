// Flying items and notes. The use animations follow the item's kind and map; every road ends in
// ObjectDisable, which sends a counter item back to its slot (hidden until the counter's assistant
// shows it again) and simply hides a note, freeing it in the game manager's pool.
#include "game/objects/Object_Disable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/model/ParticleBurst.h"
#include "game/core/GameManager.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/PaymentPass.h"

namespace {
constexpr float kUsePathSeconds = 1.5f;  // one leg of a use animation's path
constexpr int kUsePathLoops = 3;
constexpr float kCashHopSeconds = 0.15f;
constexpr float kJoltDelay = 0.2f;
constexpr float kMilkMap2Linger = 3.0f;
constexpr float kWaterMap2Sink = 0.8f;
}  // namespace

void Object_Disable::OnEnable() {
  if (!Is_DogItem) return;
  if (!Parent_Transfrom) Parent_Transfrom = transform().Parent();
  My_Rot = transform().LocalRotation();
  My_Pos = transform().LocalPosition();
  transform().SetLocalScale(Local_Scale);
}

void Object_Disable::ObjectDisable() {
  if (Is_DogItem) {
    Is_playerItem = false;
    Counter_Object* counter = nullptr;
    if (Parent_Transfrom && Parent_Transfrom->Parent())
      counter = Parent_Transfrom->Parent()->gameObject().GetComponent<Counter_Object>();
    if (counter) {
      counter->Child_ObjectSet(gameObject(), My_Pos);
    } else {
      // No counter above the slot: still park the item in its slot so it is not left in the world.
      Log::Warning("item '", gameObject().name(), "' has no counter to return to");
      if (Parent_Transfrom) {
        transform().SetParent(Parent_Transfrom, false);
        transform().SetLocalPosition(My_Pos);
      }
    }
    transform().SetLocalRotation(My_Rot);
  }
  gameObject().SetActive(false);
}

void Object_Disable::Set_Disable() {
  Invoke([this] { ObjectDisable(); }, kSetDisableDelay);
}
void Object_Disable::For_Infinity() {
  Invoke([this] { ObjectDisable(); }, kForInfinityDelay);
}
void Object_Disable::Money_Diable() {
  Invoke([this] { ObjectDisable(); }, kMoneyDisableDelay);
}
void Object_Disable::Dustbin() {
  Invoke([this] { ObjectDisable(); }, kDustbinDelay);
}

void Object_Disable::Set_Object_Parent() {
  if (IS_DogFood)
    Invoke([this] { ObjectDisable(); }, kDogFoodVanish);
  else
    Move_ObjectOnDog();
}

std::vector<Vector3> Object_Disable::PathPoints() const {
  std::vector<Vector3> points;
  for (const Transform* t : Path_T)
    if (t) points.push_back(t->Position());
  return points;
}

void Object_Disable::Move_ObjectOnDog() {
  Transform& t = transform();
  t.SetRotation(Quaternion::Identity());
  t.Translate({0, 16, 5});

  if (food_Type == FoodType::Milk && Map_No == 2) {
    t.Translate({0, -8, -5});
    Invoke([this] { ObjectDisable(); }, kMilkMap2Linger);
  } else if (food_Type == FoodType::Milk && Map_No == 1) {
    t.Translate({0, 5, 5});
    t.SetEulerAngles({0, 0, 0});
    if (Trimmer_pari) Trimmer_pari->Play();
    const std::vector<Vector3> points = PathPoints();
    auto done = [this] {
      if (Trimmer_pari) Trimmer_pari->Stop();
      ObjectDisable();
    };
    if (points.empty()) {
      Invoke(done, kUsePathSeconds * kUsePathLoops);
    } else {
      Tween::Path(t, points, kUsePathSeconds)
          .SetEase(Ease::InSine)
          .SetLoops(kUsePathLoops, LoopType::Yoyo)
          .OnComplete(done);
    }
    t.SetEulerAngles({26, 180, 0});
  } else if (food_Type == FoodType::Water && Map_No == 2) {
    t.SetEulerAngles({48, -180, 0});
    t.Translate({0, 10, 13});
    Tween::Move(t, t.Position() + Vector3(0, -5, -5), kWaterMap2Sink)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ObjectDisable(); });
  } else if (food_Type == FoodType::Water && Map_No == 1) {
    const std::vector<Vector3> points = PathPoints();
    if (points.empty()) {
      Invoke([this] { ObjectDisable(); }, kUsePathSeconds * kUsePathLoops);
    } else {
      Tween::Path(t, points, kUsePathSeconds)
          .SetEase(Ease::InSine)
          .SetLoops(kUsePathLoops, LoopType::Restart)
          .OnComplete([this] { ObjectDisable(); });
    }
  }
  // Food (or an unknown map): it stays where it was raised to.
}

void Object_Disable::Move_money(const std::vector<Transform*>& Temppath, GameObject* parent) {
  std::vector<Vector3> points;
  for (const Transform* p : Temppath)
    if (p) points.push_back(p->Position());
  auto land = [this, parent] {
    For_Infinity();
    if (parent) {
      for (const auto& c : parent->components())
        if (auto* receiver = dynamic_cast<NoteReceiver*>(c.get())) {
          receiver->Note_Landed();
          break;
        }
    }
    if (GameManager::Instance) GameManager::Instance->Sound_call(4);
  };
  if (points.empty()) {
    // No path to fly: land where it is after the same flight time.
    Invoke(land, kNoteFlightSeconds);
    return;
  }
  Tween::Path(transform(), points, kNoteFlightSeconds, kNoteLookAhead).SetEase(Ease::InSine).OnComplete(land);
}

void Object_Disable::Move_Cash_player(Transform& Target) {
  Tween::Move(transform(), Target.Position(), kCashHopSeconds).SetEase(Ease::Linear).OnComplete([this] {
    For_Infinity();
  });
}

Routine Object_Disable::Move_moneyPlayer() {
  Random& random = scene().random();
  const int X = random.Range(-3, 3);
  const int Y = random.Range(1, 3);
  co_await Wait(kJoltDelay);
  transform().Translate({static_cast<float>(X), static_cast<float>(Y), 0});
}
