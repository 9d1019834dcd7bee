// Scenario commands that move the player as hands would (stick, walks, taps) and the queries about
// the player and the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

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

// Plays the started game from a script through the stick and the buttons a player uses, and
// reports what the player and the screen show. ShopOf starts the game if need be and hands out its
// shop. StationPoint turns a station's words into a stand point, which the walk command steers to
// and the path query measures to. Movement goes through the shop's one joystick, and game time
// passes here only while the runner runs seconds or ticks. A refusal returns false, nullptr or
// nullopt with the reason in `error`.
Shop* ShopOf(ScenarioRunner& runner, std::string& error) {
  if (!runner.RequireStarted(error)) return nullptr;
  Shop* shop = Shop::Of(runner.app()->scene());
  if (!shop) error = "the game has no shop";
  return shop;
}

// Parses as a double and accepts it only when it equals its own floor, so "3" passes and "2.5"
// does not. `out` keeps its old value on failure, which lets callers preset a default.
bool Int(const std::string& word, int& out) {
  double d = 0;
  if (!ScenarioRunner::ParseDouble(word, d) || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

// Station names a script walks to: `counter MAP ID`, `upgrade_station [MAP] ID`, `dustbin [MAP]`,
// `gift [N]`, `pile N` (the N-th pile of the pool, wherever a customer left it), `start`,
// `point X Z`. Fills where the player should stand.
bool StationPoint(Shop& shop, const ScenarioArgs& a, Vector3& out, std::string& error) {
  // A word that is absent and a word that is not whole fail alike. The message counts from one
  // with the station name as word 1, so index 1 is reported as word 2.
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
  // Each kind below returns from its own branch, and `out` is written only once the station has
  // been found, so a failed lookup leaves the caller's vector alone.
  const std::string& kind = a[0];
  if (kind == "counter" || kind == "upgrade_station") {
    int map = 1, id = 0;
    // `counter` needs both numbers, while `upgrade_station` may leave out the map:
    // `upgrade_station 4` is counter 4 on map 1, `upgrade_station 2 4` is counter 4 on map 2. Both
    // look up the same counter and differ only in which of its two stand points they take.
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
    // The lookup above has to come first, because this choice knows only "map 1" and "not map 1".
    out = map == 1 ? shop.receptionStandPoint : shop.receptionMap2StandPoint;
    return true;
  }
  if (kind == "room") {
    // room MAP ID: a purchase zone; the one there is buys into the second map.
    int map = 2, id = 1;
    // The numbers are read only when both are given; otherwise map 2, room 1 stands.
    if (a.size() == 3 && (!number(1, map) || !number(2, id))) return false;
    // The numbers are compared with those the room itself carries, so asking for another room is
    // an error and not a walk to this one.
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
    // The pickup is found by its object name, so `offer 2` looks for "Offer_Item2". One that
    // exists but is inactive counts as not out. The position is read now, since there is no fixed
    // stand point for it.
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
    // Tubs are matched by their own id, not by their place in the list.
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
    // A map other than 1 or 2 gives nullptr and so ends in the same error as a missing table. That
    // leaves only 1 and 2 for the choice of stand point below.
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
    // Gifts count from 1 and the vector from 0, hence the n - 1 below. With no gifts every number
    // is refused, the default 1 included.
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
    // The manager is tested before its list is touched. Piles count from 1, as gifts do.
    if (!shop.manager || n < 1 || n > static_cast<int>(shop.manager->Ch_money_List.size())) {
      error = "no pile " + std::to_string(n);
      return false;
    }
    out = shop.manager->Ch_money_List[n - 1]->Position();
    return true;
  }
  if (kind == "start") {
    // The layout holds the start as a flat point, whose y is the world's z; the height is set to
    // 0.
    out = {shop.layout.map1.playerStart.x, 0, shop.layout.map1.playerStart.y};
    return true;
  }
  if (kind == "point") {
    double x = 0, z = 0;
    // Fractions are allowed here, unlike in the numbered stations. Whether the point can be
    // reached is left to the caller's path search.
    if (a.size() != 3 || !ScenarioRunner::ParseDouble(a[1], x) || !ScenarioRunner::ParseDouble(a[2], z)) {
      error = "usage: point X Z";
      return false;
    }
    out = {static_cast<float>(x), 0, static_cast<float>(z)};
    return true;
  }
  error = "unknown station '" + kind + "'";
  return false;
}

// `joystick X Y [for SECONDS]`: hold the stick (released again after SECONDS when given).
bool JoystickCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double x = 0, y = 0, seconds = 0;
  // The command word counts too, so `joystick 0 1 for 2` is five words.
  const bool timed = w.size() == 5 && w[3] == "for";
  // The whole line is checked before ShopOf, so a malformed one does not start the game.
  if ((w.size() != 3 && !timed) || !ScenarioRunner::ParseDouble(w[1], x) ||
      !ScenarioRunner::ParseDouble(w[2], y) ||
      (timed && (!ScenarioRunner::ParseDouble(w[4], seconds) || seconds < 0))) {
    error = "usage: joystick X Y [for SECONDS]";
    return false;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  // Without `for` the axes stay set when the command returns, so a later command that runs time
  // plays on with the stick held.
  shop->joystick->SetAxes(static_cast<float>(x), static_cast<float>(y));
  if (timed) {
    runner.RunSeconds(seconds);
    // The app can be gone after the run, and the shop was fetched before it, so the stick is
    // touched only while there is still an app.
    if (runner.app()) shop->joystick->SetAxes(0, 0);
  }
  return true;
}

bool ReleaseCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  // The stick is centred before the remaining words are checked, so even a line refused below has
  // let go.
  shop->joystick->SetAxes(0, 0);
  if (w.size() == 1) return true;
  // `stand SECONDS`: let go and wait there.
  double seconds = 0;
  if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], seconds) || seconds < 0) {
    // The usage text is built from the word the script used, as more than one command word leads
    // here.
    error = "usage: " + w[0] + (w[0] == "stand" ? " SECONDS" : "");
    return false;
  }
  runner.RunSeconds(seconds);
  return true;
}

// `walk_to STATION...`: steer along the mesh to the station and let go there. A walk that takes
// more than twice the path at walking speed (plus a margin) fails the script.
bool WalkToCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  Vector3 goal;
  // The command word is dropped so that the station name comes first, as StationPoint expects.
  // `walk_to` alone passes an empty list and gets "no station named".
  if (!StationPoint(*shop, ScenarioArgs(w.begin() + 1, w.end()), goal, error)) return false;
  Pilot pilot(runner.app()->scene(), shop->player->transform(), *shop->joystick);
  if (!pilot.Go(goal)) {
    error = "no walkable way to the station";
    return false;
  }
  // The floor of 10 keeps a zero or very low recorded speed from dividing by zero or stretching
  // the time limit without end.
  const float speed = std::max(10, shop->record.PlayerSpeed);
  // A path of 50 at speed 10 takes 5 s, so the limit is 2 * 5 + 3 = 13 s. The fixed 3 s matter
  // most on short walks, where twice the path time is next to nothing.
  const double limit = 2.0 * pilot.pathLength() / speed + 3.0;
  const long long ticks = std::llround(limit * kTicksPerSecond);
  // Steering comes before the tick, so a player already at the goal succeeds without any time
  // passing, and each tick runs with a fresh stick direction. A tick may end the app, hence the
  // test on every round.
  for (long long t = 0; t < ticks && runner.app(); ++t) {
    if (pilot.Steer()) return true;
    // A pilot that is no longer walking but has not arrived will not get there, so the rest of the
    // time is not waited out. It fails with the same message as a time-out.
    if (!pilot.walking()) break;
    runner.RunTicks(1);
  }
  pilot.Stop();
  const Vector3 at = shop->player->transform().Position();
  char where[96];
  std::snprintf(where, sizeof where, "(%.1f, %.1f), goal (%.1f, %.1f)", at.x, at.z, goal.x, goal.z);
  // A closed input gate is named because it can explain a player who never moved. The limit is cut
  // to whole seconds, so 13.6 is shown as 13.
  error = "did not arrive within " + std::to_string(static_cast<int>(limit)) + " s; the player stands at " +
          where + (shop->manager && !shop->manager->IS_Game_Start ? " (the input gate is closed)" : "");
  // Within this command only a walk that was begun and not finished marks the run failed; a bad
  // station or a missing path returns just the error.
  runner.MarkFailed();
  return false;
}

// player items|pets|capacity|moving|x|z
std::optional<ScenarioValue> PlayerQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: player items|pets|capacity|moving|x|z";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const PlayerData* stack = shop->player->GetComponent<PlayerData>();
  const Player_Movment* mover = shop->player->GetComponent<Player_Movment>();
  const Vector3 at = shop->player->transform().Position();
  const std::string& what = a[0];
  // The position needs no component, so x and z are answered first. The other words need theirs,
  // and a missing component ends in the same usage error as an unknown word.
  if (what == "x") return ScenarioValue::Of(static_cast<double>(at.x));
  if (what == "z") return ScenarioValue::Of(static_cast<double>(at.z));
  if (what == "moving" && mover) return ScenarioValue::Of(mover->Is_moving);
  if (stack) {
    if (what == "items") return ScenarioValue::Of(static_cast<double>(stack->Item_list.size()));
    if (what == "pets") return ScenarioValue::Of(static_cast<double>(stack->Dog_List.size()));
    if (what == "capacity") return ScenarioValue::Of(static_cast<double>(stack->Capacity));
  }
  error = "usage: player items|pets|capacity|moving|x|z";
  return std::nullopt;
}

// `tap NAME`: a finger on the button of the named object, as a player taps a pop-up's button.
bool TapCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: tap OBJECT";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  GameObject* target = nullptr;
  // Several objects may share a name, so hidden ones and those without a Button are passed over.
  // The loop does not stop at a match: of two active buttons with the same name, the later in the
  // scene's list is tapped.
  for (const auto& o : runner.app()->scene().objects())
    if (o->name() == w[1] && o->activeInHierarchy() && o->GetComponent<Button>()) target = o.get();
  if (!target) {
    error = "no button named '" + w[1] + "' on screen";
    return false;
  }
  // Finding the button is not enough: Press reports whether it took the tap, and a refusal is an
  // error, so a script can't mistake it for a tap that worked.
  if (!target->GetComponent<Button>()->Press()) {
    error = "button '" + w[1] + "' does not take taps now";
    return false;
  }
  return true;
}

// path STATION...: the walk there across the navigation mesh from where the player stands, as
// "x z x z ..." (the station's stand point last); the window tests steer along it by hand.
std::optional<ScenarioValue> PathQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  Vector3 goal;
  // A query's arguments carry no command word, so they go to StationPoint whole, where `walk_to`
  // has to drop one.
  if (!StationPoint(*shop, a, goal, error)) return std::nullopt;
  std::vector<Vector3> points;
  NavWorld& nav = runner.app()->scene().System<NavWorld>();
  if (!nav.FindPath(shop->player->transform().Position(), goal, points)) {
    error = "no walkable way to the station";
    return std::nullopt;
  }
  // Appended so that the last pair is the exact stand point, whatever point the mesh path ends on.
  points.push_back(goal);
  std::string text;
  char xz[64];
  for (const Vector3& p : points) {
    // The height is left out, and the separator is empty only for the first point: (1, 2) and (3,
    // 4.5) give "1.00 2.00 3.00 4.50".
    std::snprintf(xz, sizeof xz, "%s%.2f %.2f", text.empty() ? "" : " ", p.x, p.z);
    text += xz;
  }
  return ScenarioValue::Of(text);
}

// screen OBJECT|PARENT/CHILD: the window pixel at the middle of a drawn HUD element, "x y" (a finger's tap).
std::optional<ScenarioValue> ScreenQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: screen OBJECT";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  Scene& scene = runner.app()->scene();
  // PARENT/CHILD picks one of several buttons of the same name (every offer has its "Close").
  const size_t slash = a[0].find('/');
  // With no slash the length is npos, so the whole argument is the name.
  GameObject* object = scene.Find(a[0].substr(0, slash));
  if (object && slash != std::string::npos) {
    // Only the first slash splits: `A/B/C` finds A in the scene and then asks its transform for
    // "B/C".
    Transform* child = object->transform().Find(std::string_view(a[0]).substr(slash + 1));
    object = child ? &child->gameObject() : nullptr;
  }
  // An object that was not found and one that is not drawn both end up without a rectangle, and so
  // share the error below.
  const std::optional<Rect2D> drawn = object ? UiSystem::DrawnRect(*object) : std::nullopt;
  if (!drawn) {
    error = "'" + a[0] + "' is not on the screen";
    return std::nullopt;
  }
  // The rectangle is in canvas units, while a tap needs window pixels, so its centre goes through
  // the viewport.
  const Vector2 p = scene.System<UiSystem>().viewport().CanvasToScreen(drawn->Center());
  char xy[64];
  std::snprintf(xy, sizeof xy, "%.0f %.0f", p.x, p.y);
  return ScenarioValue::Of(std::string(xy));
}

// panel open|back: the upgrade-and-hire panel's own flag, and which pop-up the back key closes
// (0 none, 1 settings, 2 upgrade and hire, 3 no internet).
std::optional<ScenarioValue> PanelQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!runner.RequireStarted(error)) return std::nullopt;
  const UiManager* ui = UiManager::Instance;
  // Past this test the argument is exactly "open" or "back", which is why the return below needs
  // only one comparison. The message depends on which part failed: a missing manager or a wrong
  // word.
  if (!ui || a.size() != 1 || (a[0] != "open" && a[0] != "back")) {
    error = ui ? "usage: panel open|back" : "the shop has no HUD manager";
    return std::nullopt;
  }
  return a[0] == "open" ? ScenarioValue::Of(ui->Is_open) : ScenarioValue::Of(static_cast<double>(ui->Back));
}

}  // namespace scenario_game
