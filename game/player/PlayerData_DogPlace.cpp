// The player at a pet bed (trigger tag "DogPlace"): pay into an unbought bed, lay the bottom
// carried pet on a free bought one, give the matching item to a pet that asks. These handlers live
// beside the customer layer they drive and plug into the player's trigger dispatch by tag.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameCalls.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/objects/Object_Disable.h"
#include "game/player/PlayerData.h"

namespace {
constexpr const char* kBedTag = "DogPlace";
/// A laid pet lies at this absolute height on its bed.
constexpr float kLayHeight = 2.0f;
constexpr float kLaySeconds = 0.3f;
constexpr float kGiveSeconds = 0.4f;
constexpr int kSoundGive = 2;
constexpr int kVibeItem = 1;

/// The deliveries that entering a bed and standing at it share.
void Deliver(PlayerData& player, DogBad_Data& bed) {
  // Stay calls this without checking for a purchase itself, so this test keeps pets and food off
  // unbought beds.
  if (!bed.Is_Buy) return;
  if (bed.current_state == CurrentState::Empty) {
    player.Give_DogBad(bed.gameObject());
  } else if (bed.current_state == CurrentState::Food && player.Serch_FoodItem(bed.Dog_ReqItemNo)) {
    // The search comes first so that standing at the bed without the wanted item does nothing.
    player.GiveFoodToDog(bed.Dog_ReqItemNo, bed.Food_Item, bed.My_Dog, &bed.gameObject());
  }
}

// An unbought bed only opens the gate here; the payment itself waits for Stay, once the player
// stands still.
void Enter(PlayerData& player, Collider& other) {
  DogBad_Data* bed = other.gameObject().GetComponent<DogBad_Data>();
  if (!bed) return;
  if (!bed->Is_Buy) {
    player.Is_MoneyMove = true;
    bed->Scale_Do();
    return;
  }
  Deliver(player, *bed);
}

// The gate picks the action: closed means deliver, open means pay. Starting a payment pass closes
// it, so later calls go back to Deliver, which acts once the bed is bought.
void Stay(PlayerData& player, Collider& other) {
  DogBad_Data* bed = other.gameObject().GetComponent<DogBad_Data>();
  if (!bed) return;
  if (!player.Is_MoneyMove) {
    Deliver(player, *bed);
    return;
  }
  if (!player.IsMoving() && (bed->Is_Demo_Buy || GameCalls::TutorialDone(player.gameData))) {
    player.StartRoutine(bed->MoneyGive(player.MoneyPoint, &player, player.Out_money));
    player.Is_MoneyMove = false;
  }
}

void Exit(PlayerData& /*player*/, Collider& other) {
  DogBad_Data* bed = other.gameObject().GetComponent<DogBad_Data>();
  if (bed && !bed->Is_Buy) bed->Scale_End();
}
}  // namespace

void PlayerData::Install_DogPlace() {
  RegisterStation(kBedTag, {Enter, Stay, Exit});
  Pets.Pet_ID = [](GameObject& pet) {
    const Dog_Handle* dog = pet.GetComponent<Dog_Handle>();
    // A pet without a Dog_Handle counts as kind 0, so Serch_PetType(0) can return it.
    return dog ? dog->Pet_ID : 0;
  };
  Pets.Dog_Disable = [](GameObject& pet) {
    if (Dog_Handle* dog = pet.GetComponent<Dog_Handle>())
      dog->Dog_Disable();
    else
      pet.SetActive(false);
  };
}

void PlayerData::Give_DogBad(GameObject& Move_Pos) {
  if (Dog_List.empty()) return;
  // Only the bottom pet is tried. If its Map_No differs from the bed's, nothing happens, even when
  // a pet higher up would fit.
  GameObject* pet = Dog_List.front();
  DogBad_Data* bed = Move_Pos.GetComponent<DogBad_Data>();
  Dog_Handle* dog = pet ? pet->GetComponent<Dog_Handle>() : nullptr;
  if (!bed || !dog) return;
  if (dog->Map_No != bed->Map_No) return;

  pet->transform().SetParent(nullptr, true);
  // The bed stops being Empty and the pet leaves Dog_List before the flight starts. Stay keeps
  // calling during those 0.3 s and would otherwise lay another pet on the same bed.
  bed->current_state = CurrentState::Full;
  CustomerHooks& hooks = CustomerHooks::Get();
  if (hooks.Remove_Bad) hooks.Remove_Bad(Move_Pos, bed->Map_No);
  bed->My_Dog = pet;
  dog->Target = &Move_Pos.transform();
  dog->DogBad = &Move_Pos;
  Dog_List.erase(Dog_List.begin());

  pet->transform().SetEulerAngles({0, 180, 0});
  Sound_play(kSoundGive);
  const Vector3 at = Move_Pos.transform().Position();
  // Only x and z come from the bed: one at (4, 0.5, 7) gets its pet at (4, 2, 7).
  Tween::Move(pet->transform(), {at.x, kLayHeight, at.z}, kLaySeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this, dog, &Move_Pos] {
        // Runs on landing, so the player, the pet and the bed must all outlive the flight. The
        // other pets move down and the slot comes back only now, not when the pet left the column.
        StartRoutine(dog->DogNeedItem());
        Short_DogList();
        Log::Debug("pet laid on bed '", Move_Pos.name(), "'");
        if (const auto& served = CustomerHooks::Get().Ai_Target_Set) served(Move_Pos);
        Dog_SlotBack();
      });
  if (!GameCalls::TutorialDone(gameData)) GameCalls::TutorialStep(DemoEvent::PetOnBed, gameData);
}

void PlayerData::GiveFoodToDog(int M, Transform* OtherObject, GameObject* Dog, GameObject* MainObj) {
  GameObject* item = Serch_FoodItem(M);
  if (!item) return;
  Object_Disable* flight = item->GetComponent<Object_Disable>();
  const Dog_Handle* pet = Dog ? Dog->GetComponent<Dog_Handle>() : nullptr;
  // The maps are compared only when both components exist; an item or pet lacking its component is
  // let through.
  if (flight && pet && flight->Map_No != pet->Map_No) return;

  item->transform().SetParent(nullptr, true);
  // The find cannot miss, since Serch_FoodItem has just returned this pointer from the same list.
  // Erasing before the flight keeps the item from being given twice.
  Item_list.erase(std::find(Item_list.begin(), Item_list.end(), item));
  // Landing on the stack switched the trail off; the flight to the pet draws it afresh.
  if (auto* trail = item->GetComponentInChildren<TrailRenderer>()) {
    trail->SetEnabled(true);
    trail->emitting = true;
  }
  GameCalls::Vibrate(kVibeItem);
  Sound_play(kSoundGive);
  if (DogBad_Data* bed = MainObj ? MainObj->GetComponent<DogBad_Data>() : nullptr) bed->After_FoodGet();

  // Without a target the item flies to where it already is, so the completion below still runs
  // after 0.4 s and returns the slot.
  const Vector3 to = OtherObject ? OtherObject->Position() : item->transform().Position();
  Tween::Move(item->transform(), to, kGiveSeconds).SetEase(Ease::Linear).OnComplete([this, flight, Dog] {
    if (flight) flight->Set_Object_Parent();
    Short_Food_Item();
    Item_SlotBack();
    if (Dog)
      if (const auto& served = CustomerHooks::Get().Ai_Target_Set) served(*Dog);
    // During the tutorial, its line is cleared only once both columns are empty.
    if (Item_list.empty() && Dog_List.empty() && !GameCalls::TutorialDone(gameData))
      GameCalls::ClearTutorialLine();
  });
}
