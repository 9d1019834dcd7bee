// The tutorial's scene data: the two typed introductions, the hint shown while a pet eats, the
// typing pace, the distance at which the guide line hides, and the order of the guided steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What ends a guided step (the stations report it through DemoGame::Demo_Event).
enum class DemoEvent {
  PetTaken,           // the reception handed a pet to the player
  PetOnBed,           // the player laid a pet on a bed
  OwnerPaid,          // an owner took its pet back and left its money pile
  ItemTaken,          // the player took an item from a supply counter
  GiftCashCollected,  // the player collected a gift-cash pile
  TableBought,        // a supply table was bought
  BedBought,          // a bed was bought
  Any,                // whatever station reports first
};

/// "PetTaken" and so on; false (out untouched) when the name is unknown.
bool DemoEventFromName(std::string_view name, DemoEvent& out);
std::string_view DemoEventName(DemoEvent e);

/// One guided step: the scene object its marker stands at (a name the scene builder resolves)
/// and the event that ends it.
struct DemoStepData {
  std::string target;
  DemoEvent event = DemoEvent::Any;
};

struct DemoTexts {
  // String-table keys of the two speeches and the eating hint.
  std::string First_String;
  std::string Second_String;
  std::string Waiting_Text;
  /// Seconds per typed character.
  float DelayTime = 0.05f;
  /// The guide line hides once the player is closer than this to the marker (world units).
  float Check_Dis = 30.0f;
  std::vector<DemoStepData> steps;
};
