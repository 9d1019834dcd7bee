// The runner's own commands (start, time, expectations) and those over the save and the game's
// progress: preference keys, the record, the tutorial, missions, the state dump, the bot.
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
#include "game/core/ShopDataOverrides.h"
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
namespace {

// The stored record before start: what the save holds, or a fresh player's record.
nlohmann::json StoredRecord(PreferenceStore& store) {
  // An empty string is taken to mean that no record was ever saved, and decides between the two
  // branches below.
  std::string text = store.GetString(std::string(PrefKeys::TuftwickAndroid));
  // Both branches start from the built-in defaults, so the stored text is loaded over a filled
  // record and not a blank one.
  GameData record = GameDataDefaults::BuiltIn();
  if (text.empty()) {
    GameDataDefaults::ApplyFirstRun(record);
    // Cleared after ApplyFirstRun, so a record made here for a fresh save does not itself claim to
    // be a first installation.
    record.isGameInstallFirstTime = false;
  } else {
    record.FromJson(text);
  }
  // Going through ToJson gives callers the field names the game itself writes; RecordCommand and
  // RecordQuery look fields up by those names.
  return nlohmann::json::parse(record.ToJson());
}

// Maps a JSON field to a query value by its type. Arrays, objects and null have no direct form and
// become their compact JSON text, so a list field holding 1 and 2 reads "[1,2]" and has to be
// compared as that text.
std::optional<ScenarioValue> JsonValue(const nlohmann::json& v) {
  if (v.is_boolean()) return ScenarioValue::Of(v.get<bool>());
  // Every number becomes a double, which holds whole numbers exactly up to 2^53.
  if (v.is_number()) return ScenarioValue::Of(v.get<double>());
  if (v.is_string()) return ScenarioValue::Of(v.get<std::string>());
  return ScenarioValue::Of(v.dump());
}

// What the last `autoplay` run did, for the `autoplay` query.
struct BotStats {
  // All zero until a run has finished, so the `autoplay` query answers 0 and does not fail when
  // the bot has never played.
  int purchases = 0;
  int failedWalks = 0;
  int earnedMap2 = 0;
};

// Shared between AutoplayCommand, which replaces it whole after each run, and AutoplayQuery. It
// belongs to the process and not to the shop, so the numbers outlast a `restart`.
BotStats g_bot;

// `pref set KEY VALUE`: a whole number is stored as an int, anything else as a string; `pref set KEY
// "12"` stores the string "12". Before `start` the value goes straight into the save file.
bool PrefCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  if (words.size() < 3) {
    error = "usage: pref set KEY VALUE | pref set_string KEY VALUE | pref delete KEY";
    return false;
  }
  const std::string& verb = words[1];
  const std::string& key = words[2];
  // Makes the change on whichever store it is given, the live one or one opened just for this
  // command. A false result with an empty error means the words were wrong, and the usage text is
  // filled in at the end.
  auto apply = [&](PreferenceStore& store) {
    // Deleting takes no value, so it is dealt with before the word count is checked.
    if (verb == "delete") {
      store.DeleteKey(key);
      return true;
    }
    if (words.size() != 4) return false;
    double n = 0;
    int whole = 0;
    // Only plain `set` looks at the shape of the value: 12 equals its floor and goes on to be an
    // int, while 2.5 fails the test and is stored as the string "2.5". `set_string` skips this and
    // keeps even 12 as text.
    if (verb == "set" && ScenarioRunner::ParseDouble(words[3], n) && n == std::floor(n)) {
      // A whole number past an int is no value the game could have stored.
      if (!Int(words[3], whole)) {
        error = "pref set: " + words[3] + " is outside the range of a stored int";
        return false;
      }
      store.SetInt(key, whole);
    } else if (verb == "set" || verb == "set_string") {
      store.SetString(key, words[3]);
    } else {
      return false;
    }
    return true;
  };
  bool ok;
  // A running game has its own open store, so the change goes there and the game sees it at once.
  // Writing to the file behind its back would leave the two disagreeing.
  if (runner.app()) {
    ok = apply(PlayerPrefs::Store());
  } else {
    PreferenceStore store;
    // saveDir is an optional read without a test, so it must already hold a directory when a
    // command runs before the start.
    store.Open(*runner.options().saveDir);
    ok = apply(store);
    // Runs even when apply refused the words; in that case it had changed nothing, as each refusal
    // comes before the store is touched.
    store.Commit();
  }
  // Keeps the more exact range message when apply has set one.
  if (!ok && error.empty()) error = "usage: pref set KEY VALUE | pref set_string KEY VALUE | pref delete KEY";
  return ok;
}

std::optional<ScenarioValue> PrefQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: pref KEY";
    return std::nullopt;
  }
  // Reads through the kind of the key, because an int and a string are stored differently and each
  // has its own getter.
  auto read = [&](PreferenceStore& store) {
    switch (store.KindOf(args[0])) {
      case PrefKind::Int:
        return ScenarioValue::Of(static_cast<double>(store.GetInt(args[0])));
      case PrefKind::String:
        return ScenarioValue::Of(store.GetString(args[0]));
      case PrefKind::None:
        break;
    }
    return ScenarioValue::Of(std::string("<none>"));
  };
  if (runner.app()) return read(PlayerPrefs::Store());
  PreferenceStore store;
  // Before the start the save is opened just for this read, and nothing is committed.
  store.Open(*runner.options().saveDir);
  return read(store);
}

// `record set FIELD VALUE`: VALUE is JSON (5, 2.5, true, [1, 2]); before start it is written into the
// save (a fresh save gets a first-run record, so a script that sets IS_Demo true starts past the
// tutorial), after start into the running record, which is saved.
bool RecordCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 4 || w[1] != "set") {
    error = "usage: record set FIELD VALUE";
    return false;
  }
  // The third argument turns exceptions off, so text that is not JSON gives a discarded value
  // instead of a throw.
  nlohmann::json value = nlohmann::json::parse(w[3], nullptr, false);
  // Text that does not parse is taken as a plain string, so a word needs no quotes. Words that are
  // valid JSON, such as true or 5, keep their JSON type.
  if (value.is_discarded()) value = w[3];
  // Changes one field of a record in JSON form. It returns false with the reason in error and
  // leaves the record as it was when the field is unknown or the type does not fit.
  auto apply = [&](nlohmann::json& record) {
    auto it = record.find(w[2]);
    if (it == record.end()) {
      error = "the record has no field '" + w[2] + "'";
      return false;
    }
    // JSON numbers come in three types here: 5 parses as unsigned, -5 as signed and 2.5 as
    // floating. Comparing types alone would refuse -5 for a field that now holds 5, so any number
    // may replace any other.
    if (it->type() != value.type() && !(it->is_number() && value.is_number())) {
      error = "field '" + w[2] + "' holds " + it->type_name() + ", not " + value.type_name();
      return false;
    }
    *it = value;
    return true;
  };
  // With a running shop the record in memory is the one to change. Without an app, or with an app
  // that has no shop, the save on disk is changed instead.
  if (Shop* shop = runner.app() ? Shop::Of(runner.app()->scene()) : nullptr) {
    // The live record is only replaced once apply has succeeded on this copy, so a refused change
    // leaves the game untouched.
    nlohmann::json record = nlohmann::json::parse(shop->record.ToJson());
    if (!apply(record)) return false;
    shop->record.FromJson(record.dump());
    // Saved straight away, so the new value is also there after a restart.
    if (shop->save) shop->save->SaveData();
    return true;
  }
  PreferenceStore store;
  store.Open(*runner.options().saveDir);
  // On a fresh save this is the first-run record, so the line that stores it writes a complete
  // record and not just the one field.
  nlohmann::json record = StoredRecord(store);
  if (!apply(record)) return false;
  // From here on the key is no longer empty, so the next StoredRecord loads this text and does not
  // build a first-run record again.
  store.SetString(std::string(PrefKeys::TuftwickAndroid), record.dump());
  store.Commit();
  return true;
}

std::optional<ScenarioValue> RecordQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: record FIELD";
    return std::nullopt;
  }
  nlohmann::json record;
  // Makes the same choice of source as RecordCommand, so a value set by that command is read back
  // from where it was put.
  if (Shop* shop = runner.app() ? Shop::Of(runner.app()->scene()) : nullptr) {
    record = nlohmann::json::parse(shop->record.ToJson());
  } else {
    PreferenceStore store;
    store.Open(*runner.options().saveDir);
    // Builds the record in memory only; asking about a fresh save does not create a record in it.
    record = StoredRecord(store);
  }
  auto it = record.find(a[0]);
  if (it == record.end()) {
    error = "the record has no field '" + a[0] + "'";
    return std::nullopt;
  }
  return JsonValue(*it);
}

// `wait_pref KEY VALUE within SECONDS`: plays on until the preference key holds VALUE (the
// moment a one-time hint fires, say), failing when it has not within the time.
bool WaitPrefCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  // Only int values can be waited for, since both the argument and the key are read as ints.
  int value = 0;
  double seconds = 0;
  if (w.size() != 5 || w[3] != "within" || !Int(w[2], value) ||
      !ScenarioRunner::ParseSeconds(w[4], seconds)) {
    error = "usage: wait_pref KEY VALUE within SECONDS";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  // Time is counted in whole ticks, rounded to the nearest: at 60 ticks a second, 900 s is 54000
  // ticks.
  const long long ticks = std::llround(seconds / kTickSeconds);
  // The key is checked before any tick is played, so a value that is already there costs no game
  // time. With a limit of 0 the key is checked once and nothing runs.
  for (long long t = 0; PlayerPrefs::GetInt(w[1]) != value; ++t) {
    if (t >= ticks) {
      error = "pref " + w[1] + " is " + std::to_string(PlayerPrefs::GetInt(w[1])) + ", not " + w[2] +
              ", after " + w[4] + " s";
      // Marks the run as failed because a condition did not hold. The usage errors above return
      // without this mark.
      runner.MarkFailed();
      return false;
    }
    runner.RunTicks(1);
  }
  return true;
}

// tutorial step|done|waiting: the step awaited (-1 during the introductions), whether it is over,
// whether the current step listens for its event yet.
std::optional<ScenarioValue> TutorialQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  // This function and the two after it have internal linkage. They are separate from the ones of
  // the same names in ScenarioGameShop.cpp, and the tables below bind to these, as lookup finds
  // the unnamed namespace first.
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const DemoGame* demo = shop->manager ? shop->manager->Demo : nullptr;
  // Answered from the record, so it also works in a shop without a DemoGame; the next two words
  // need the object.
  if (a.size() == 1 && a[0] == "done") return ScenarioValue::Of(shop->record.IS_Demo);
  if (a.size() == 1 && a[0] == "step" && demo)
    return ScenarioValue::Of(static_cast<double>(demo->CurrentStep()));
  if (a.size() == 1 && a[0] == "waiting" && demo) return ScenarioValue::Of(demo->IS_Call);
  error = demo ? "usage: tutorial step|done|waiting" : "the shop has no tutorial";
  return std::nullopt;
}

// mission index|progress
std::optional<ScenarioValue> MissionQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // A global instance that can be null independently of the shop; both answers and the error text
  // take that into account.
  Target_UI* missions = Target_UI::Instance;
  if (missions && a.size() == 1 && a[0] == "index")
    return ScenarioValue::Of(static_cast<double>(missions->CurrentTargetNo));
  if (missions && a.size() == 1 && a[0] == "progress")
    return ScenarioValue::Of(static_cast<double>(missions->Complited_TargetNo));
  error = missions ? "usage: mission index|progress" : "the shop has no missions";
  return std::nullopt;
}

// `dump FILE`: the state the queries see, as one JSON object.
bool DumpCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: dump FILE";
    return false;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  // Keys appear as they are written. A list with no entries is never created, so a save with no
  // bought beds has no "beds" key at all.
  nlohmann::json out;
  out["time"] = runner.app()->scene().time();
  out["money"] = shop->record.Money;
  out["record"] = nlohmann::json::parse(shop->record.ToJson());
  const Vector3 at = shop->player->transform().Position();
  nlohmann::json player = {{"x", at.x}, {"z", at.z}};
  // A component that is absent leaves its fields out, so readers should not expect "items", "pets"
  // or "capacity" to be there in every case.
  if (const PlayerData* stack = shop->player->GetComponent<PlayerData>()) {
    player["items"] = stack->Item_list.size();
    player["pets"] = stack->Dog_List.size();
    player["capacity"] = stack->Capacity;
  }
  if (const Player_Movment* mover = shop->player->GetComponent<Player_Movment>())
    player["moving"] = mover->Is_moving;
  out["player"] = player;
  for (const ShopCounter& c : shop->counters) {
    // Skips entries that have no counter component, as everything below reads through that
    // pointer.
    if (!c.counter) continue;
    out["counters"].push_back({{"map", c.map},
                               {"id", c.id},
                               {"kind", c.kind},
                               {"price", c.counter->Prize},
                               {"bought", c.counter->IsBought()},
                               {"ready", c.counter->ReadyCount()},
                               {"shown", c.root->activeInHierarchy()},
                               {"slots",
                                [&c] {
                                  // Created as an array from the start, so no slots gives [] and
                                  // the key keeps one type.
                                  nlohmann::json slots = nlohmann::json::array();
                                  for (GameObject* slot : c.slots) {
                                    Transform* parent = slot->transform().Parent();
                                    slots.push_back({{"active", slot->activeSelf()},
                                                     {"parent", parent ? parent->gameObject().name() : ""},
                                                     {"x", slot->transform().Position().x},
                                                     {"z", slot->transform().Position().z}});
                                  }
                                  return slots;
                                }()},
                               {"assistant", [&c] {
                                  nlohmann::json a = {{"active", c.assistant->activeInHierarchy()},
                                                      {"x", c.assistant->transform().Position().x},
                                                      {"z", c.assistant->transform().Position().z}};
                                  // Without this component the assistant entry stops at its active
                                  // state and position.
                                  if (const auto* ai = c.assistant->GetComponent<Ai_Assesten>()) {
                                    a["moving"] = ai->IsMove;
                                    a["carrying"] = ai->Is_Take;
                                    a["speed"] = ai->Speed;
                                    a["pause"] = ai->WaitTime;
                                    if (ai->Agent) {
                                      a["agentOn"] = ai->Agent->enabled();
                                      a["left"] = ai->Agent->remainingDistance();
                                    }
                                  }
                                  return a;
                                }()}});
  }
  if (shop->spawner) {
    // Both pools feed the same list; going over pointers avoids copying the vectors.
    for (auto* pool : {&shop->spawner->Puppy_Clone, &shop->spawner->PuppyVIP_Clone})
      for (GameObject* o : *pool) {
        if (!o->activeSelf()) continue;
        const Dog_Handle* pet = o->GetComponent<Dog_Handle>();
        const Vector3 p = o->transform().Position();
        // The fallbacks 0, -1 and "" stand for a missing Dog_Handle, or for a missing target in
        // the last field. They keep the same keys in every pet entry.
        out["pets"].push_back({{"name", o->name()},
                               {"x", p.x},
                               {"z", p.z},
                               {"map", pet ? pet->Map_No : 0},
                               {"step", pet ? static_cast<int>(pet->Dogstats) : -1},
                               {"target", pet && pet->Target ? pet->Target->gameObject().name() : ""}});
      }
  }
  for (GameObject* a : shop->assistants) {
    const Vector3 p = a->transform().Position();
    nlohmann::json worker = {{"name", a->name()}, {"active", a->activeInHierarchy()}, {"x", p.x}, {"z", p.z}};
    if (const AI_Player* ai = a->GetComponent<AI_Player>()) {
      worker["pets"] = ai->Dog_List.size();
      worker["items"] = ai->ItemList.size();
      worker["petRoom"] = ai->DogCapacity;
      worker["jobs"] = ai->Own_List().size();
      // Show_Target may be null, and the field is then empty text.
      worker["target"] = ai->Show_Target ? ai->Show_Target->name() : "";
    }
    out["staff"].push_back(worker);
  }
  for (const ShopBed& b : shop->beds) {
    if (!b.bed->Is_Buy) continue;
    // Looked up by the number of the enum value, so a new or moved state needs the same change in
    // this list, or the names shift.
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    out["beds"].push_back({{"map", b.map},
                           {"id", b.id},
                           {"state", kStates[static_cast<int>(b.bed->current_state)]},
                           {"need", b.bed->Dog_ReqItemNo}});
  }
  if (shop->checkout)
    out["checkout"] = {{"queue", shop->checkout->LineCharecter.size()},
                       {"notes", shop->checkout->CashCount},
                       {"value", shop->checkout->Table_Money},
                       {"serving", shop->checkout->IsCasher}};
  if (Target_UI* missions = Target_UI::Instance) {
    // Null when there is no current mission; only "kind" and "count" depend on it, and both fall
    // back to 0.
    const TargetData* current = missions->Current();
    out["mission"] = {{"index", missions->CurrentTargetNo},
                      {"completed", missions->Complited_TargetNo},
                      {"on", missions->IS_On},
                      {"kind", current ? current->Item_ID : 0},
                      {"count", current ? current->TargetCount : 0},
                      {"popup", missions->TargetPopupOpen()},
                      {"achievement", missions->AchivementOpen()}};
  }
  if (shop->reception) {
    // Only points with the component are written, each as its state's number, in the order of
    // Dog_Point.
    for (Transform* t : shop->reception->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["reception"].push_back(static_cast<int>(point->currentstats));
  }
  if (shop->receptionMap2) {
    for (Transform* t : shop->receptionMap2->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["receptionMap2"].push_back(static_cast<int>(point->currentstats));
  }
  for (GameObject* a : shop->assistantsMap2) {
    const Vector3 p = a->transform().Position();
    nlohmann::json worker = {{"name", a->name()}, {"active", a->activeInHierarchy()}, {"x", p.x}, {"z", p.z}};
    if (const AI_Player* ai = a->GetComponent<AI_Player>()) {
      worker["pets"] = ai->Dog_List.size();
      worker["items"] = ai->ItemList.size();
    }
    out["staffMap2"].push_back(worker);
  }
  // Counts from 1, so the first gift is n 1, and a gift counts as collected once its own active
  // flag is off.
  for (size_t i = 0; i < shop->gifts.size(); ++i)
    out["gifts"].push_back({{"n", i + 1}, {"collected", !shop->gifts[i]->activeSelf()}});
  // An existing file is overwritten. Its directory has to exist, as a stream does not create one,
  // and a failed open shows up in the test after the write.
  std::ofstream file(w[1]);
  file << out.dump(2) << "\n";
  if (!file) {
    error = "cannot write " + w[1];
    return false;
  }
  return true;
}

// `autoplay SECONDS`: the bot plays for that long, printing its progress line every minute.
bool AutoplayCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double seconds = 0;
  if (w.size() != 2 || !ScenarioRunner::ParseSeconds(w[1], seconds)) {
    error = "usage: autoplay SECONDS";
    return false;
  }
  // Must come before the bot is built: the next line dereferences app(), which needs a running
  // game.
  if (!ShopOf(runner, error)) return false;
  Autoplay bot(*runner.app(), [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  // Seconds become whole ticks by rounding, so `autoplay 60` plays 3600 ticks at 60 a second.
  bot.Run(std::llround(seconds * kTicksPerSecond));
  // The bot is local to this function, so its totals are copied out before it goes away. The
  // assignment replaces the last run's numbers and does not add to them.
  g_bot = {bot.player().purchases(), bot.player().failedWalks(), bot.player().earnedMap2()};
  std::printf("%s\n", bot.player().Progress().c_str());
  return true;
}

std::optional<ScenarioValue> AutoplayQuery(ScenarioRunner&, const ScenarioArgs& a, std::string& error) {
  if (a.size() == 1 && a[0] == "purchases") return ScenarioValue::Of(static_cast<double>(g_bot.purchases));
  if (a.size() == 1 && a[0] == "failed_walks")
    return ScenarioValue::Of(static_cast<double>(g_bot.failedWalks));
  if (a.size() == 1 && a[0] == "earned_map2") return ScenarioValue::Of(static_cast<double>(g_bot.earnedMap2));
  error = "usage: autoplay purchases|failed_walks|earned_map2";
  return std::nullopt;
}

bool StartCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  // Serves both `start` and `restart`, and w[0] tells which; neither takes an argument.
  if (w.size() != 1) {
    error = "usage: " + w[0];
    return false;
  }
  // `restart`: quit as a player closing the game would, then start again on the same save.
  if (w[0] == "restart") runner.Stop();
  // The result and the message of a failed start are passed on unchanged.
  return runner.Start(error);
}

bool QuitCommand(ScenarioRunner& runner, const ScenarioArgs&, std::string&) {
  runner.Stop();
  return true;
}

// A script may name the save it plays on (kept after the run), instead of a fresh temporary one.
bool SaveDirCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2 || w[1].empty()) {
    error = "usage: save_dir DIR (before start)";
    return false;
  }
  // The directory is read when the game starts and by the commands that open the save before that,
  // so changing it under a running game is refused.
  if (runner.started()) {
    error = "save_dir must come before start";
    return false;
  }
  // From here on pref and record commands given before the start open this directory as well, so
  // save_dir should come ahead of them in a script.
  runner.options().saveDir = w[1];
  return true;
}

// A number of shop.json changed for this run, as --set does; it must come before start.
bool SetCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  // A late `set` gets the same usage text as a wrong word count; its "(before start)" covers both
  // cases.
  if (w.size() != 3 || runner.started()) {
    error = "usage: set PATH VALUE (before start)";
    return false;
  }
  // The check returns its complaint as text, and an empty string means the path and value were
  // accepted. It overwrites whatever error held before.
  error = ShopDataOverrides::CheckAgainstAssets({{w[1], w[2]}});
  if (error.rfind("--", 0) == 0) error.erase(0, 2);  // the option's wording, without its dashes
  if (!error.empty()) return false;
  // Kept in PATH=VALUE form, for example map1.beds.2.price=75. Entries are appended, so setting a
  // path twice leaves both in the list.
  runner.options().overrides.push_back(w[1] + "=" + w[2]);
  return true;
}

bool SeedCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  long long seed = 0;
  // Seeds a script writes are small; 2^53 is where doubles stop holding every whole number.
  if (w.size() != 2 || !ScenarioRunner::ParseWhole(w[1], 0, 9007199254740992.0, seed)) {
    error = "seed: needs a whole number from 0 to 2^53";
    return false;
  }
  runner.options().seed = static_cast<std::uint64_t>(seed);
  return true;
}

// `wait SECONDS`, `ticks N`, `frames N` (frames are ticks of 1/60 s under the name scripts use).
bool TimeCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double seconds = 0;
  long long ticks = 0;
  // One handler serves three names: `wait` takes seconds and may have a fraction, while `ticks`
  // and `frames` both take a whole number of ticks.
  const bool wait = w[0] == "wait";
  // Only the parser for the given unit runs, so just one of seconds and ticks is filled in, and
  // the same flag picks the one to use below.
  if (w.size() != 2 || (wait ? !ScenarioRunner::ParseSeconds(w[1], seconds)
                             : !ScenarioRunner::ParseWhole(w[1], 0, ScenarioRunner::kMostTicks, ticks))) {
    error = w[0] + (wait ? ": needs a number of seconds from 0 to a year"
                         : ": needs a whole number of ticks, at most a year of them");
    return false;
  }
  // Checked after the argument, so a malformed number is reported without needing the game.
  if (!runner.RequireStarted(error)) return false;
  if (wait)
    runner.RunSeconds(seconds);
  else
    runner.RunTicks(ticks);
  return true;
}

bool PauseCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (!runner.RequireStarted(error)) return false;
  // `pause` passes true and any other name bound to this handler passes false, which is how
  // `resume` works.
  runner.app()->Pause(w[0] == "pause");
  return true;
}

bool EchoCommand(ScenarioRunner&, const ScenarioArgs& w, std::string&) {
  // Joining starts at word 1 to leave out the command's own name.
  std::printf("%s\n", Joined(w, 1).c_str());
  return true;
}

// `expect QUERY ARGS... OP VALUE`.
bool ExpectCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  // Four words is the least that makes sense: the command, a query name, an operator and a value.
  // The size test comes first, so indexing from the end stays inside the list.
  if (w.size() < 4 || !ScenarioRunner::IsOperator(w[w.size() - 2])) {
    error = "usage: expect QUERY [ARGS...] OP VALUE (OP one of == != < <= > >= contains)";
    return false;
  }
  // The operator and value are always the last two words, and all that lies between them and the
  // command is the query. `expect counter 1 2 price == 75` asks {counter, 1, 2, price}.
  const ScenarioArgs query(w.begin() + 1, w.end() - 2);
  const auto value = runner.Ask(query, error);
  // A query that cannot be answered is an error of its own and is not marked as a failed
  // expectation; Ask is handed error to describe it.
  if (!value) return false;
  if (!ScenarioRunner::Compare(*value, w[w.size() - 2], w.back())) {
    error = "expected " + Joined(w, 1) + ", got " + value->text;
    // Set only here, where the query did answer but the comparison did not hold.
    runner.MarkFailed();
    return false;
  }
  return true;
}

// `wait_until QUERY ARGS... OP VALUE [max SECONDS]`: plays on tick by tick until the expectation
// holds; when the time is up it fails with the query's last value.
bool WaitUntilCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double seconds = 60;
  size_t end = w.size();
  // The optional limit is taken off the end first. `wait_until camera == Main_Camera max 10` has
  // six words; end drops to 4, so the operator is found at index 2 and the value at index 3.
  // Without a limit the 60 seconds above stand.
  if (end >= 2 && w[end - 2] == "max") {
    if (!ScenarioRunner::ParseSeconds(w[end - 1], seconds)) {
      error = "wait_until: max needs a number of seconds from 0 to a year";
      return false;
    }
    end -= 2;
  }
  // The same least length as in `expect`, measured after the limit has been cut off.
  if (end < 4 || !ScenarioRunner::IsOperator(w[end - 2])) {
    error = "usage: wait_until QUERY [ARGS...] OP VALUE [max SECONDS]";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  const ScenarioArgs query(w.begin() + 1, w.begin() + static_cast<long>(end) - 2);
  const long long ticks = std::llround(seconds * kTicksPerSecond);
  // The loop leaves only through its returns. The query is asked before each tick, so a condition
  // that already holds uses no time, and after the last allowed tick it is asked once more.
  for (long long t = 0;; ++t) {
    const auto value = runner.Ask(query, error);
    // A query that fails ends the wait at once, so a condition on something that does not exist
    // yet must use a query that answers for the missing case, such as `object NAME exists`.
    if (!value) return false;
    if (ScenarioRunner::Compare(*value, w[end - 2], w[end - 1])) return true;
    // Besides the time limit, this stops when the app has gone away during the ticks, as there is
    // then nothing left to play on.
    if (t >= ticks || !runner.app()) {
      error = "waited " + ScenarioValue::Of(seconds).text + " s for " +
              Joined(ScenarioArgs(w.begin() + 1, w.begin() + static_cast<long>(end))) + ", got " +
              value->text;
      runner.MarkFailed();
      return false;
    }
    runner.RunTicks(1);
  }
}

bool LogCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: " + w[0] + " \"TEXT\"";
    return false;
  }
  // A plain substring search over the whole collected log: case matters, and an old line counts as
  // much as a new one.
  const bool found = runner.logText().find(w[1]) != std::string::npos;
  // Covers both commands. The wanted result is true for expect_log and false for expect_no_log,
  // and a mismatch is a failure; the message then says whether the text was there or missing.
  if (found != (w[0] == "expect_log")) {
    error = (found ? "log has \"" : "log lacks \"") + w[1] + "\"";
    runner.MarkFailed();
    return false;
  }
  return true;
}

// Takes no words at all, and needs a running game because the clock belongs to the scene.
std::optional<ScenarioValue> TimeQuery(ScenarioRunner& r, const ScenarioArgs& a, std::string& error) {
  if (!a.empty()) {
    error = "usage: time";
    return std::nullopt;
  }
  if (!r.RequireStarted(error)) return std::nullopt;
  return ScenarioValue::Of(static_cast<double>(r.app()->scene().time()));
}

// Each row gives the name, the argument form, an example, the help text and the handler. Handlers
// get the command's name as word 0, and StartCommand, TimeCommand, PauseCommand and LogCommand
// tell their commands apart by it. Renaming such a row means changing the string compared in its
// handler too.
const ScenarioCommandEntry kCommands[] = {
    {"start", "", "start", "start the shop and run its start-up (later commands start it on demand)",
     StartCommand},
    {"restart", "", "restart", "quit as a player would and start again on the same save", StartCommand},
    {"quit", "", "quit", "quit as a player would", QuitCommand},
    {"seed", "N", "seed 7", "random seed of the next start", SeedCommand},
    {"save_dir", "DIR", "save_dir /tmp/my-save",
     "play on this save (kept afterwards) instead of a fresh temporary one (before `start`)", SaveDirCommand},
    {"set", "PATH VALUE", "set map1.beds.2.price 75",
     "a number of shop.json changed for this run, as `--set` does (before `start`)", SetCommand},
    {"wait", "SECONDS", "wait 3.5", "simulate seconds", TimeCommand},
    {"ticks", "N", "ticks 30", "simulate whole ticks of 1/60 s", TimeCommand},
    {"frames", "N", "frames 120", "the same as `ticks`", TimeCommand},
    {"pause", "", "pause",
     "the game goes to the background, as a phone's home key sends it; it stands still until `resume`",
     PauseCommand},
    {"resume", "", "resume", "the game comes back to the foreground", PauseCommand},
    {"expect", "QUERY [ARGS...] OP VALUE", "expect money >= 50",
     "check a query (OP one of == != < <= > >= contains); exit 1 when it does not hold", ExpectCommand},
    {"wait_until", "QUERY [ARGS...] OP VALUE [max SECONDS]", "wait_until camera == Main_Camera max 10",
     "simulate until the check holds; fail with the last value after SECONDS (60)", WaitUntilCommand},
    {"expect_log", "\"TEXT\"", "expect_log \"游戏开始\"", "the game's log has the text", LogCommand},
    {"expect_no_log", "\"TEXT\"", "expect_no_log \"unreadable\"", "the game's log lacks the text",
     LogCommand},
    {"echo", "TEXT", "echo bought", "print a line", EchoCommand},
    {"pref", "set KEY VALUE|set_string KEY VALUE|delete KEY", "pref set Sound 0",
     "a preference key (a whole number is stored as an int); before `start` it goes straight into the save",
     PrefCommand},
    {"record", "set FIELD VALUE", "record set Money 500",
     "a field of the game record, as JSON (before or after `start`)", RecordCommand},
    {"wait_pref", "KEY VALUE within SECONDS", "wait_pref No_Bill 123 within 900",
     "play on until the key holds the value (fails after the time)", WaitPrefCommand},
    {"dump", "FILE", "dump state.json", "the queryable state as JSON", DumpCommand},
    {"autoplay", "SECONDS", "autoplay 60", "let the bot play for a while (a summary line follows)",
     AutoplayCommand},
};

// Laid out like the commands, but these handlers get only the words after the query's name, so
// their arguments begin at index 0. The names pref, record and autoplay are in both tables, once
// to act and once to ask.
const ScenarioQueryEntry kQueries[] = {
    {"time", "", "expect time >= 10", "simulated seconds since start", TimeQuery},
    {"pref", "KEY", "expect pref Sound == 1", "a preference key's value, `<none>` when unset", PrefQuery},
    {"record", "FIELD", "expect record IS_Demo == 1",
     "a field of the game record (the stored one before `start`)", RecordQuery},
    {"tutorial", "step|done|waiting", "expect tutorial done == 1",
     "the tutorial step awaited (-1 in the introductions), whether it is over, whether the step listens yet",
     TutorialQuery},
    {"mission", "index|progress", "expect mission index == 2", "the current mission and how far it is",
     MissionQuery},
    {"autoplay", "purchases|failed_walks|earned_map2", "expect autoplay purchases > 3",
     "what the last `autoplay` run did", AutoplayQuery},
};

}  // namespace

// Defined outside the unnamed namespace so that it can be shared with other files, while the
// tables and handlers stay private to this one. A const at namespace scope is local to its file
// unless an extern declaration comes first.
const ScenarioGroup kMetaGroup = {"meta", kCommands, kQueries};

}  // namespace scenario_game
