/*
 * Answers whether a bed is bought and points the customer layer's hooks at the methods of areas
 * and purchase zones.
 */
#include "game/expansion/ExpansionLinks.h"

#include "engine/core/GameObject.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/expansion/Area_Manager.h"
#include "game/expansion/Room_Buy.h"

namespace ExpansionLinks {

std::function<bool(const GameObject& bed)> Bed_Is_Buy;

bool BedBought(const GameObject* bed) {
  if (!bed) return false;
  if (Bed_Is_Buy) return Bed_Is_Buy(*bed);
  const auto* station = bed->GetComponent<DogBad_Data>();
  return station && station->Is_Buy;
}

namespace {
template <class T>
std::function<void(GameObject&)> On(void (T::*call)()) {
  // Captures just the member pointer and looks the component up at call time, so the hook works
  // for whichever object is passed. An object without a T is skipped silently.
  return [call](GameObject& obj) {
    if (T* c = obj.GetComponent<T>()) (c->*call)();
  };
}
}  // namespace

void Connect() {
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Next_Check = On(&Area_Manager::Next_Check);
  hooks.Open_One = On(&Area_Manager::Open_One);
  hooks.OPen_upgrade_Table = On(&Room_Buy::OPen_upgrade_Table);
  hooks.Open_Table2 = On(&Room_Buy::Open_Table2);
  hooks.Open_Table3 = On(&Room_Buy::Open_Table3);
  hooks.Check_Buy = On(&Room_Buy::Check_Buy);
}

}  // namespace ExpansionLinks
