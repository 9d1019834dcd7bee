// How areas and purchase zones meet the bed stations and the mission panel. Beds reach areas and
// zones through the customer layer's hooks, which Connect() points at the components on the
// objects a bed links to; areas and zones read a bed's bought state from its station and report
// to the mission panel's single instance, skipped while it is absent.
#pragma once

#include <functional>

class GameObject;

namespace ExpansionLinks {

/// Overrides how a bed's bought state is read (tests, scenes without bed stations). While unset,
/// a bed is bought when its bed station's Is_Buy is set.
extern std::function<bool(const GameObject& bed)> Bed_Is_Buy;

/// Whether the bed on `bed` is bought; false for a missing bed or one without a bed station.
bool BedBought(const GameObject* bed);

/// Points the bed stations' calls (Next_Check, Open_One, Check_Buy, OPen_upgrade_Table,
/// Open_Table2, Open_Table3) at the area or zone on the linked object. Process-wide and
/// idempotent: every area and zone calls it when it wakes.
void Connect();

}  // namespace ExpansionLinks
