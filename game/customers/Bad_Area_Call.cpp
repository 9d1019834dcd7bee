#include "game/customers/Bad_Area_Call.h"

#include "engine/core/GameObject.h"
#include "game/customers/SpwnePuppy.h"

void Bad_Area_Call::Call_Dog(int Map_no) {
  SpwnePuppy* spawner = SpwnePuppy::Instance;
  const bool sent = spawner && spawner->Send_Dog(transform(), Map_no, *this);
  currentstats = Current_Stats::Call;
  if (sent) return;
  // With both maps full the pet pool runs out; the point keeps calling until a pet is free, or it
  // would stay empty for good (the reception calls only its free points).
  Invoke(
      [this, Map_no] {
        if (currentstats == Current_Stats::Call && !Dog && gameObject().activeInHierarchy()) Call_Dog(Map_no);
      },
      kCallRetry);
}

void Bad_Area_Call::Give_Dog() {
  Dog = nullptr;
  currentstats = Current_Stats::Empty;
}
