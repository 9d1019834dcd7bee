#include "game/customers/Bad_Area_Call.h"

#include "game/customers/SpwnePuppy.h"

void Bad_Area_Call::Call_Dog(int Map_no) {
  if (SpwnePuppy* spawner = SpwnePuppy::Instance) spawner->Send_Dog(transform(), Map_no, *this);
  currentstats = Current_Stats::Call;
}

void Bad_Area_Call::Give_Dog() {
  Dog = nullptr;
  currentstats = Current_Stats::Empty;
}
