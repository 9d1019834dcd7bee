// What the scenario groups share: the started shop, whole numbers, the stations a script walks to,
// and the list of groups.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenario.h"
#if TUFTWICK_HAS_WINDOW
#include "app/WindowFrontEnd.h"
#endif
#include "app/ScenarioGameParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/Camera.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Counter_Object.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Pilot.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKCallback.h"
#include "services/SDKManager.h"

namespace scenario_game {

Shop* ShopOf(ScenarioRunner& runner, std::string& error) {
  if (!runner.RequireStarted(error)) return nullptr;
  Shop* shop = Shop::Of(runner.app()->scene());
  if (!shop) error = "the game has no shop";
  return shop;
}

bool Int(const std::string& word, int& out) {
  long long n = 0;
  if (!ScenarioRunner::ParseWhole(word, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
    return false;
  out = static_cast<int>(n);
  return true;
}

std::string Joined(const ScenarioArgs& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
  return text;
}

// Station names a script walks to: `counter MAP ID`, `upgrade_station [MAP] ID`, `dustbin [MAP]`,
// `gift [N]`, `pile N` (the N-th pile of the pool, wherever a customer left it), `start`,
// `point X Z`. Fills where the player should stand.
bool StationPoint(Shop& shop, const ScenarioArgs& a, Vector3& out, std::string& error) {
  auto number = [&](size_t i, int& v) {
    if (i < a.size() && Int(a[i], v)) return true;
    error = "station '" + (a.empty() ? std::string() : a[0]) + "' needs a whole number at word " +
            std::to_string(i + 1);
    return false;
  };
  if (a.empty()) {
    error = "no station named";
    return false;
  }
  const std::string& kind = a[0];
  if (kind == "counter" || kind == "upgrade_station") {
    int map = 1, id = 0;
    if (kind == "counter" || a.size() == 3) {
      if (!number(1, map) || !number(2, id)) return false;
    } else if (!number(1, id)) {
      return false;
    }
    ShopCounter* c = shop.Counter(map, id);
    if (!c) {
      error = "no counter " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = kind == "counter" ? c->standPoint : c->upgradeStandPoint;
    return true;
  }
  if (kind == "bed") {
    int map = 0, id = 0;
    if (!number(1, map) || !number(2, id)) return false;
    ShopBed* b = shop.Bed(map, id);
    if (!b) {
      error = "no bed " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = b->standPoint;
    return true;
  }
  if (kind == "reception") {
    int map = 1;
    if (a.size() > 1 && !number(1, map)) return false;
    if (!shop.Reception(map)) {
      error = "no reception on map " + std::to_string(map);
      return false;
    }
    out = map == 1 ? shop.receptionStandPoint : shop.receptionMap2StandPoint;
    return true;
  }
  if (kind == "room") {
    // room MAP ID: a purchase zone; the one there is buys into the second map.
    int map = 2, id = 1;
    if (a.size() == 3 && (!number(1, map) || !number(2, id))) return false;
    if (!shop.map2Room || shop.map2Room->MapNo != map || shop.map2Room->Room_ID != id) {
      error = "no room " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = shop.map2RoomStandPoint;
    return true;
  }
  if (kind == "offer") {
    // offer N: the timed gift's pickup of power-up N (1 unlimited stack, 2 speed, 3 double money,
    // 4 piggy bank), wherever the gift put it.
    int n = 0;
    if (!number(1, n)) return false;
    GameObject* pickup = shop.gameObject().scene().Find("Offer_Item" + std::to_string(n));
    if (!pickup || !pickup->activeInHierarchy()) {
      error = "offer " + std::to_string(n) + " is not out";
      return false;
    }
    out = pickup->transform().Position();
    return true;
  }
  if (kind == "checkout") {
    if (!shop.checkout) {
      error = "the shop has no checkout";
      return false;
    }
    out = shop.checkoutStandPoint;
    return true;
  }
  if (kind == "tub") {
    int id = 0;
    if (!number(1, id)) return false;
    for (const Shop::Tub& t : shop.tubs)
      if (t.id == id) {
        out = t.standPoint;
        return true;
      }
    error = "no tub " + std::to_string(id);
    return false;
  }
  if (kind == "upgrade_table") {
    int map = 1;
    if (a.size() > 1 && !number(1, map)) return false;
    GameObject* table = map == 1 ? shop.upgradeTable : map == 2 ? shop.upgradeTableMap2 : nullptr;
    if (!table) {
      error = "the shop has no upgrade table on map " + std::to_string(map);
      return false;
    }
    out = map == 1 ? shop.upgradeTableStandPoint : shop.upgradeTableMap2StandPoint;
    return true;
  }
  if (kind == "door") {
    if (!shop.door) {
      error = "the shop has no door";
      return false;
    }
    out = shop.doorStandPoint;
    return true;
  }
  if (kind == "dustbin") {
    if (!shop.dustbin) {
      error = "the shop has no dustbin";
      return false;
    }
    out = shop.dustbinStandPoint;
    return true;
  }
  if (kind == "gift") {
    int n = 1;
    if (a.size() > 1 && !number(1, n)) return false;
    if (n < 1 || n > static_cast<int>(shop.gifts.size())) {
      error = "no gift " + std::to_string(n);
      return false;
    }
    out = shop.gifts[n - 1]->transform().Position();
    return true;
  }
  if (kind == "pile") {
    int n = 0;
    if (!number(1, n)) return false;
    if (!shop.manager || n < 1 || n > static_cast<int>(shop.manager->Ch_money_List.size())) {
      error = "no pile " + std::to_string(n);
      return false;
    }
    out = shop.manager->Ch_money_List[n - 1]->Position();
    return true;
  }
  if (kind == "start") {
    out = {shop.layout.map1.playerStart.x, 0, shop.layout.map1.playerStart.y};
    return true;
  }
  if (kind == "point") {
    double x = 0, z = 0;
    // Past the floor's reach is nowhere to walk (and no float holds 1e300).
    if (a.size() != 3 || !ScenarioRunner::ParseDouble(a[1], x) || !ScenarioRunner::ParseDouble(a[2], z) ||
        !(std::fabs(x) <= 1e5 && std::fabs(z) <= 1e5)) {
      error = "usage: point X Z (each within 100000)";
      return false;
    }
    out = {static_cast<float>(x), 0, static_cast<float>(z)};
    return true;
  }
  error = "unknown station '" + kind + "'";
  return false;
}

}  // namespace scenario_game

std::span<const ScenarioGroup> ScenarioGroups() {
  using namespace scenario_game;
  static const ScenarioGroup groups[] = {kMetaGroup,      kPlayerGroup, kStationsGroup,
                                         kCustomersGroup, kStaffGroup,  kPlatformGroup};
  return groups;
}

namespace {
// Markdown cells: a bar inside one would end it.
std::string Cell(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) out += *c == '|' ? std::string("\\|") : std::string(1, *c);
  return out;
}

template <typename Entry>
void ListRows(std::string& out, const char* kind, std::span<const Entry> entries) {
  for (const Entry& e : entries) {
    std::string form = e.name;
    if (*e.args) form += std::string(" ") + e.args;
    out += "| " + std::string(kind) + " | `" + Cell(form.c_str()) + "` | `" + Cell(e.example) + "` | " +
           Cell(e.help) + " |\n";
  }
}
}  // namespace

std::string ScenarioListText() {
  std::string out;
  for (const ScenarioGroup& g : ScenarioGroups()) {
    out += std::string("\n#### ") + g.name +
           "\n\n| | Form | Example | What it does or gives |\n|---|---|---|---|\n";
    ListRows(out, "command", g.commands);
    ListRows(out, "query", g.queries);
  }
  return out;
}

void RegisterGameScenario(ScenarioRunner& runner) {
  for (const ScenarioGroup& g : ScenarioGroups()) runner.AddGroup(g);
}
