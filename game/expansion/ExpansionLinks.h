// The calls areas and purchase zones make into the bed stations and the mission panel. They go
// through process-wide hooks and the scene-wide single instances, and are skipped while those are
// absent, so the expansion pieces work in a scene that lacks the customer or meta layers.
#pragma once

#include <functional>

class GameObject;

namespace ExpansionLinks {

/// Whether the bed station on `bed` has been bought (its Is_Buy). The bed layer installs it once;
/// while unset every bed counts as not bought.
extern std::function<bool(const GameObject& bed)> Bed_Is_Buy;

/// Bed_Is_Buy for one bed; false for a missing bed or an unset hook.
bool BedBought(const GameObject* bed);

/// Reports an event of that kind to the mission panel (Set_Target_Data); nothing without one.
void ReportMission(int kind);

}  // namespace ExpansionLinks
