/*
 * Turns a map and slot number into one hire flag of the game-data record, and shows or hides that
 * slot's assistant to match. Reading and showing both go through Flag, so the slot table stands in
 * one place and an unknown slot counts as not hired.
 */
#include "game/assistants/AiHire.h"

#include "engine/core/GameObject.h"
#include "game/core/GameData.h"

namespace AiHire {

bool* Flag(GameData& data, int map, int slot) {
  if (map == 1) {
    switch (slot) {
      case 1:
        return &data.Is_AssistenHire;
      case 2:
        return &data.Is_AssistenHire2;
      case 3:
        return &data.Is_AssistenHire3;
      case 4:
        return &data.Is_AssistenHire4;
      default:
        return nullptr;
    }
  }
  if (map == 2) {
    switch (slot) {
      case 1:
        return &data.Is_AssistenHire_Medical1;
      case 2:
        return &data.Is_AssistenHire_Medical2;
      case 3:
        return &data.Is_AssistenHire_Medical3;
      case 4:
        return &data.Is_AssistenHire_Medical4;
      default:
        return nullptr;
    }
  }
  return nullptr;
}

bool Is_Hired(const GameData& data, int map, int slot) {
  // The const_cast only lets this share Flag's lookup; the flag is read, not written.
  const bool* flag = Flag(const_cast<GameData&>(data), map, slot);
  return flag && *flag;
}

void Show_Slot(const GameData& data, int map, int slot, GameObject* assistant) {
  if (!assistant) return;
  const bool hired = Is_Hired(data, map, slot);
  if (assistant->activeSelf() != hired) assistant->SetActive(hired);
}

}  // namespace AiHire
