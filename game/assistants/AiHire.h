// Which assistant slots are hired, read from the game-data record's hire flags, and the one way a
// hired slot's assistant comes to work: its object is shown (it then walks in, or on later starts
// registers, on its own). Used by the hire panel and the scene at start; never hides a worker that
// is already out on a hired slot.
#pragma once

class GameData;
class GameObject;

namespace AiHire {

/// Hire slots per map.
inline constexpr int kSlots = 4;

/// The record's hire flag of slot 1 to 4 on map 1 or 2 (Is_AssistenHire..4,
/// Is_AssistenHire_Medical1..4); nullptr for any other map or slot.
bool* Flag(GameData& data, int map, int slot);
/// Whether that slot is hired; false for a slot that does not exist.
bool Is_Hired(const GameData& data, int map, int slot);
/// Shows the slot's assistant object when the slot is hired and hides it otherwise. Showing an
/// object already shown changes nothing (the assistant is not restarted).
void Show_Slot(const GameData& data, int map, int slot, GameObject* assistant);

}  // namespace AiHire
