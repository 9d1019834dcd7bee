// Rebuilding the game-data record from the loose keys when the stored one is damaged or gone:
// the beds, tables and areas a player bought are kept as keys of their own, so the shop survives
// a record that does not. Not for a record that reads whole; SaveAndLoad decides when.
#pragma once

#include <string_view>
#include <vector>

#include "game/core/GameData.h"

namespace RecordSalvage {

/// What the loose keys tell of a shop, whatever the record says.
struct ShopKeys {
  int beds[2] = {0, 0};    // beds bought on map 1 and map 2
  int tables[2] = {0, 0};  // supply tables bought on map 1 and map 2
  int areas = 0;           // areas opened, both maps
  /// Anything bought at all: a shop the player has played.
  bool Any() const { return beds[0] + beds[1] + tables[0] + tables[1] + areas > 0; }
};

/// Reads the current store's loose keys (PlayerPrefs).
ShopKeys ReadShopKeys();

/// Fills the members named in `unread` that the keys can tell: the bed and table counts, the
/// finished tutorial and the first-install flag (a played shop is neither new nor in its tutorial).
/// Members the keys cannot tell keep the values they have (the built-in ones, for a fresh
/// record). Logs what it rebuilt.
void Rebuild(GameData& data, const std::vector<std::string_view>& unread, const ShopKeys& keys);

}  // namespace RecordSalvage
