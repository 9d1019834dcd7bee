// Calling and hand-over passes are long-running routines on the zone. Several calling passes can
// run at once (each hand-over pass starts one); they never call two pets to one point because a
// point leaves Empty the moment it is called.
#include "game/customers/Dog_Manager.h"
#include "game/core/GameCalls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/GameData.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/CustomerHooks.h"
#include "game/player/PlayerData.h"

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kAssistantTag = "Ai_Player";
}  // namespace

GameData* Dog_Manager::Record() const {
  return GameCalls::Record(Data);
}

int Dog_Manager::BedsBought() const {
  const GameData* data = Record();
  if (!data) return 0;
  return Map_No == 2 ? data->DogBadopen2 : Map_No == 1 ? data->DogBadopen : -1;
}

int Dog_Manager::PointsInUse() const {
  const int n = BedsBought() + 1;
  return std::clamp(n, 0, static_cast<int>(Dog_Point.size()));
}

Bad_Area_Call* Dog_Manager::Point(std::size_t i) const {
  if (i >= Dog_Point.size() || !Dog_Point[i]) return nullptr;
  return Dog_Point[i]->gameObject().GetComponent<Bad_Area_Call>();
}

bool Dog_Manager::Check_Sloat_Full() const {
  for (std::size_t i = 0; i < Dog_Point.size(); ++i)
    if (Bad_Area_Call* p = Point(i); p && p->currentstats == Current_Stats::Full) return true;
  return false;
}

void Dog_Manager::Start() {
  StartRoutine(Call_Dog());
}

Routine Dog_Manager::Call_Dog() {
  WaitTime = static_cast<float>(scene().random().Range(kWaitMin, kWaitMax + 1));
  co_await Wait(kFirstCallDelay);
  for (std::size_t i = 0; i < Dog_Point.size(); ++i) {
    // The bed count is read at every point, so a bed bought during the pass opens its point at once.
    if (static_cast<int>(i) > BedsBought()) continue;
    Bad_Area_Call* point = Point(i);
    if (!point || point->currentstats != Current_Stats::Empty) continue;
    point->Call_Dog(Map_No);
    co_await Wait(WaitTime);
  }
}

void Dog_Manager::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) IS_temp = false;
  if (other.gameObject().CompareTag(kAssistantTag)) IS_tempAi = false;
}

void Dog_Manager::OnTriggerStay(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.CompareTag(kPlayerTag)) {
    PlayerData* player = obj.GetComponentInParent<PlayerData>();
    if (player && !player->IsMoving() && !IS_temp) {
      StartRoutine(GiveDog_Player(player, &obj));
      IS_temp = true;
    }
  } else if (obj.CompareTag(kAssistantTag)) {
    // Listed before the pass looks for it: an assistant that is already standing still on its
    // first contact would otherwise find an empty list and never be served.
    if (std::find(Ai_List.begin(), Ai_List.end(), &obj) == Ai_List.end()) Ai_List.push_back(&obj);
    const auto& moving = CustomerHooks::Get().Ai_move;
    // The stay counts as served only once a pass has started: a feeder standing in the zone
    // starts none, and the carrier that joins it must still be served.
    if (!IS_tempAi && !(moving && moving(obj)) && Ai_Handle()) IS_tempAi = true;
  }
}

void Dog_Manager::OnTriggerExit(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.CompareTag(kPlayerTag)) IS_temp = false;
  if (obj.CompareTag(kAssistantTag)) {
    IS_tempAi = false;
    Ai_List.erase(std::remove(Ai_List.begin(), Ai_List.end(), &obj), Ai_List.end());
  }
}

Routine Dog_Manager::GiveDog_Player(PlayerData* player, GameObject* /*player_Obj*/) {
  for (std::size_t i = 0; i < Dog_Point.size(); ++i) {
    co_await Until([this] { return Check_Sloat_Full(); });
    if (player) {
      Bad_Area_Call* point = Point(i);
      if (player->IsMoving()) {
        player = nullptr;
      } else if (player->DogCapacity > 0 && point && point->currentstats == Current_Stats::Full) {
        if (GameCalls::TutorialDone(Data)) {
          if (point->Dog) player->Take_Dog(*point->Dog);
          point->Give_Dog();
          if (!Check_Sloat_Full()) StartRoutine(Call_Dog());
        } else if (player->Dog_List.empty()) {
          // The tutorial hands over one pet at a time.
          if (point->Dog) player->Take_Dog(*point->Dog);
          point->Give_Dog();
          GameCalls::TutorialStep(DemoEvent::PetTaken, Data);
          co_await Wait(kHandOverStep);
          StartRoutine(Call_Dog());
          co_return;
        } else {
          GameCalls::TutorialStep(DemoEvent::PetTaken, Data);
        }
      }
    }
    co_await Wait(kHandOverStep);
  }
  co_await Wait(kHandOverStep);
  StartRoutine(Call_Dog());
}

int Dog_Manager::FreePetSlots(GameObject& assistant) const {
  const auto& capacity = CustomerHooks::Get().Ai_DogCapacity;
  return capacity ? capacity(assistant) : 0;
}

bool Dog_Manager::Ai_Handle() {
  // Only an assistant with room for a pet is served: a feeder or a full carrier standing first in
  // the zone would otherwise hold up the carriers behind it, and handing the pass on to itself
  // would start passes without end.
  for (GameObject* ai : Ai_List)
    if (ai && FreePetSlots(*ai) >= 1) {
      StartRoutine(Give_DogAI(ai));
      return true;
    }
  return false;
}

Routine Dog_Manager::Give_DogAI(GameObject* Other) {
  CustomerHooks& hooks = CustomerHooks::Get();
  for (std::size_t i = 0; i < Dog_Point.size(); ++i) {
    if (!Other) continue;
    co_await Until([this] { return Check_Sloat_Full(); });
    Bad_Area_Call* point = Point(i);
    if (point && point->currentstats == Current_Stats::Full) {
      const int free = FreePetSlots(*Other);
      if (free < 1) {
        Other = nullptr;
        Ai_Handle();
      } else if (!point->Dog) {
        point->Give_Dog();  // nothing waits there, so nothing can be stranded
      } else {
        if (hooks.Ai_Take_Dog) hooks.Ai_Take_Dog(*Other, *point->Dog);
        const int left = FreePetSlots(*Other);
        if (left >= free) {
          // The assistant did not take it: the pet keeps its point until somebody carries it.
          Log::Warning("Dog_Manager: assistant '", Other->name(), "' refused the pet at point ", i);
          Other = nullptr;
        } else {
          point->Give_Dog();
          if (left == 0) Other = nullptr;
          // A carrier with room left waits in this pass for the next pet, and calling passes
          // start only when a hand-over pass ends: with nobody else in the zone, an emptied
          // reception would call no pet for it, as for the player.
          if (!Check_Sloat_Full()) StartRoutine(Call_Dog());
        }
      }
      co_await Wait(kHandOverStep);
    }
  }
  if (Other) StartRoutine(Give_DogAI(Other));
  StartRoutine(Call_Dog());
}
