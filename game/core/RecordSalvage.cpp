// Which loose keys stand for which record members. A bed or table counts as bought when its
// once-only marker says done; an area when its first-opening marker is set at all.
#include "game/core/RecordSalvage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

namespace {
// Station ids are small (a dozen beds a map); the scan goes well past any layout the game ships.
constexpr int kMaxStationId = 64;

bool Unread(const std::vector<std::string_view>& unread, std::string_view member) {
  return std::find(unread.begin(), unread.end(), member) != unread.end();
}
}  // namespace

namespace RecordSalvage {

ShopKeys ReadShopKeys() {
  ShopKeys k;
  for (int map = 1; map <= 2; ++map) {
    for (int id = 0; id <= kMaxStationId; ++id) {
      if (PlayerPrefs::GetInt(PrefKeys::First_BuyBad(map, id)) == PrefKeys::kDone) ++k.beds[map - 1];
      if (PlayerPrefs::GetInt(PrefKeys::Opne_counter(map, id)) == PrefKeys::kDone) ++k.tables[map - 1];
      if (PlayerPrefs::GetInt(PrefKeys::Room_First(map, id)) != 0) ++k.areas;
    }
  }
  return k;
}

void Rebuild(GameData& data, const std::vector<std::string_view>& unread, const ShopKeys& keys) {
  struct Count {
    const char* member;
    int GameData::*field;
    int value;
  };
  const Count counts[] = {{"DogBadopen", &GameData::DogBadopen, keys.beds[0]},
                          {"DogBadopen2", &GameData::DogBadopen2, keys.beds[1]},
                          {"OpneTable", &GameData::OpneTable, keys.tables[0]},
                          {"OpneTable2", &GameData::OpneTable2, keys.tables[1]}};
  for (const Count& c : counts)
    if (Unread(unread, c.member)) data.*c.field = c.value;
  if (keys.Any()) {
    // Whatever the record said of these, a shop with purchases in it is past its first start, and
    // the start-over that an unfinished tutorial gets would wipe the purchases.
    data.isGameInstallFirstTime = false;
    if (Unread(unread, "IS_Demo")) data.IS_Demo = true;
  } else if (Unread(unread, "isGameInstallFirstTime")) {
    data.isGameInstallFirstTime = true;  // nothing bought: the first-run values are all there is
  }
  Log::Warning("SaveAndLoad: rebuilt ", unread.size(), " record members from the loose keys (", keys.beds[0],
               "+", keys.beds[1], " beds, ", keys.tables[0], "+", keys.tables[1], " tables, ", keys.areas,
               " areas); the tutorial counts as ", data.IS_Demo ? "done" : "not done");
}

}  // namespace RecordSalvage
