// The game's scenario commands and queries. Each subsystem adds the stations and state it needs
// to inspect here, so scripts can drive and check it.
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
#include "engine/ui/Strings.h"
#include "scene/Pilot.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKCallback.h"
#include "services/SDKManager.h"

// Ties the words a script writes to the functions that carry them out, filling the runner's two
// maps one name at a time. Most names lead to functions of the scenario_game namespace; a few
// short ones are written here as lambdas. Registering runs nothing and needs no game: each
// function gets the runner when its line is executed and reaches the game through it then.
// Commands receive the whole line with their own name as word 0, while queries receive only what
// follows the name.
void RegisterGameScenario(ScenarioRunner& runner) {
  using namespace scenario_game;
  runner.AddCommand("pref", PrefCommand);
  // Commands and queries are kept in separate maps, so one word can be both: `pref` on its own
  // line acts, and `expect pref ...` asks. The same goes for advert, record and autoplay.
  runner.AddQuery("pref", PrefQuery);
  runner.AddCommand("away", AwayCommand);
  runner.AddQuery("object", ObjectQuery);
  runner.AddCommand("advert", AdvertCommand);
  runner.AddQuery("advert", AdvertQuery);
  runner.AddCommand("channel_message", ChannelMessageCommand);
  runner.AddCommand("network", NetworkCommand);
  runner.AddCommand("joystick", JoystickCommand);
  runner.AddCommand("release", ReleaseCommand);
  // A second name for release: both run the same function, so a change to it changes both.
  runner.AddCommand("stand", ReleaseCommand);
  runner.AddCommand("walk_to", WalkToCommand);
  runner.AddCommand("record", RecordCommand);
  runner.AddQuery("record", RecordQuery);
  runner.AddQuery("money", MoneyQuery);
  runner.AddQuery("gift", GiftQuery);
  runner.AddQuery("counter", CounterQuery);
  runner.AddQuery("player", PlayerQuery);
  runner.AddCommand("dump", DumpCommand);
  runner.AddCommand("autoplay", AutoplayCommand);
  runner.AddQuery("tutorial", TutorialQuery);
  runner.AddCommand("tap", TapCommand);
  // `frames N`: N ticks of 1/60 s (the runner's `ticks` under the name the scripts use for frames).
  runner.AddCommand("frames", [](ScenarioRunner& r, const ScenarioArgs& w, std::string& error) {
    double n = 0;
    // Word 0 is the command itself, so two words mean one argument. Comparing with the floor
    // refuses fractions such as 1.5, and negative counts are refused too; 0 is allowed and asks
    // for no ticks.
    if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], n) || n < 0 || n != std::floor(n)) {
      error = "usage: frames N";
      return false;
    }
    // Comes after the argument check, so a mistyped line fails without starting a game.
    if (!r.RequireStarted(error)) return false;
    // The count is whole by now, so the cast drops no fraction: `frames 90` asks for 90 ticks, one
    // and a half seconds of play.
    r.RunTicks(static_cast<long long>(n));
    return true;
  });
  // `lang zh|en`: before start the run's language (as --lang), after it the language shown now.
  runner.AddCommand("lang", [](ScenarioRunner& r, const ScenarioArgs& w, std::string& error) {
    // A wrong number of words is turned into the same empty result as an unknown language, so one
    // test covers both.
    const auto language = w.size() == 2 ? Strings::ParseLanguage(w[1]) : std::nullopt;
    if (!language) {
      error = "usage: lang zh|en";
      return false;
    }
    // Both places are set: the option keeps the word for a start that comes later, and SetLanguage
    // takes effect at once. RequireStarted is not called, so this line can stand before `start`
    // without bringing the game up.
    r.options().lang = w[1];
    Strings::SetLanguage(*language);
    return true;
  });
  runner.AddQuery("door", DoorQuery);
  runner.AddQuery("checkout", CheckoutQuery);
  runner.AddQuery("map", MapQuery);
  runner.AddQuery("bed", BedQuery);
  runner.AddQuery("reception", ReceptionQuery);
  runner.AddQuery("assistant", AssistantQuery);
  runner.AddQuery("room", RoomQuery);
  runner.AddQuery("beds_bought", BedsBoughtQuery);
  runner.AddQuery("mission", MissionQuery);
  runner.AddQuery("autoplay", AutoplayQuery);
  runner.AddCommand("screenshot", ScreenshotCommand);
  runner.AddCommand("wait_pref", WaitPrefCommand);
  runner.AddQuery("effect", EffectQuery);
  runner.AddQuery(
      "camera",
      [](ScenarioRunner& r, const ScenarioArgs&, std::string& error) -> std::optional<ScenarioValue> {
        if (!r.RequireStarted(error)) return std::nullopt;
        // The scene is fetched through the runner for each question and not captured when
        // registering, since app() is null until a game is started. Having no active camera is an
        // answer, "none", and not an error, so a script can expect it.
        Camera* cam = Camera::Active(r.app()->scene());
        return ScenarioValue::Of(cam ? cam->gameObject().name() : std::string("none"));
      });
  runner.AddQuery("upgrade_station", UpgradeStationQuery);
  runner.AddQuery("path", PathQuery);
  runner.AddQuery("screen", ScreenQuery);
  runner.AddQuery("panel", PanelQuery);
  runner.AddQuery(
      "time", [](ScenarioRunner& r, const ScenarioArgs&, std::string& error) -> std::optional<ScenarioValue> {
        // Must come first, as app() is null before a start. The arguments are unnamed and ignored,
        // here and in `camera`, so extra words do no harm.
        if (!r.RequireStarted(error)) return std::nullopt;
        return ScenarioValue::Of(static_cast<double>(r.app()->scene().time()));
      });
}
