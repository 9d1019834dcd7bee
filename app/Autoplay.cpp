/*
 * Plays the game one tick at a time: each tick refreshes what the bot knows, lets the brain choose
 * an order, and turns that order into joystick axes through the pilot. BeforeTick has to come
 * right before the game's own tick, as Run does it, so that the axes it sets are the ones that
 * tick sees. The look is shared by all steps and is only a few ticks old at worst, while the
 * player's position in it is renewed every tick. The rest taps pop-ups and gathers the figures for
 * the progress and summary lines.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "scene/Shop.h"

namespace {

// Returns true only when a press was accepted, so callers may log or count on it. A missing or
// hidden object is an ordinary false, which lets callers try names blindly.
bool Tap(Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  // A tap where the button is drawn, as a finger would; without the UI module, the button itself.
  if (UiSystem* ui = scene.FindSystem<UiSystem>())
    if (ui->ClickObject(*o)) return true;
  Button* b = o->GetComponent<Button>();
  return b && b->Press();
}

}  // namespace

// Both the app and its scene are held by reference, so the app must outlive the bot.
Autoplay::Autoplay(GameApp& app, std::function<void(const std::string&)> report)
    : m_app(app), m_scene(app.scene()), m_report(std::move(report)) {}

Autoplay::~Autoplay() = default;
// Makes at most one successful tap per call. An open mission pop-up ends the pass even when its
// tap fails, so nothing else is pressed while it is up.
bool Autoplay::TapPopups() {
  Target_UI* missions = Target_UI::Instance;
  if (missions && missions->AchivementOpen()) return Tap(m_scene, "OK_Achivment");
  if (missions && missions->TargetPopupOpen()) return Tap(m_scene, "CloseTarget");
  // The tutorial's talk: a player taps skip rather than wait for the typing.
  if (Tap(m_scene, "Skip_Button2") || Tap(m_scene, "Skip_Button1")) return true;
  // Any other pop-up that has held the game for a while: its way out, as a player would find it.
  if (m_scene.time() - m_gateClosedSince < kPopupPatience) return false;
  // Components are only ever appended: the buttons among them are picked out once, in creation order.
  const std::vector<Component*>& all = m_scene.components();
  for (; m_buttonsSeen < all.size(); ++m_buttonsSeen)
    if (auto* button = dynamic_cast<Button*>(all[m_buttonsSeen])) m_buttons.push_back(button);
  for (Button* button : m_buttons) {
    if (!button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    std::string name = button->gameObject().name();
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // "ok" counts only at the start of the name, since it is short enough to turn up inside other
    // words: "OK_Achivment" matches, "Book" does not.
    bool wayOut = name.find("close") != std::string::npos || name.find("skip") != std::string::npos ||
                  name.find("collect") != std::string::npos || name.find("later") != std::string::npos ||
                  name.rfind("ok", 0) == 0;
    if (!wayOut) continue;
    UiSystem* ui = m_scene.FindSystem<UiSystem>();
    if ((ui && ui->ClickObject(button->gameObject())) || button->Press()) {
      Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: tapped ", button->gameObject().name());
      // Restarts the patience clock, so this search waits the full kPopupPatience again before it
      // taps another button.
      m_gateClosedSince = m_scene.time();
      return true;
    }
  }
  return false;
}

// The order of steps matters: the look feeds the gate clock and the brain, and the brain's order
// feeds the pilot. The tap passes run at ticks 0, 15 and 20 of every 30, so no two of them share a
// tick.
void Autoplay::BeforeTick() {
  ++m_ticks;
  Shop* shop = Shop::Of(m_scene);
  if (!m_pilot) m_pilot = std::make_unique<AutoplayPilot>(m_scene.FindSystem<NavWorld>());
  // Decisions a few times a second are plenty; the stick follows the path every tick.
  const bool fresh = m_ticks % 6 == 1;
  // Ticks 1, 7, 13 and so on are fresh. As the counter is raised first, the very first call looks,
  // and nothing below works on an unfilled look.
  if (fresh) Look();
  // Pushed forward as long as the gate is open, so the time since this mark is how long the game
  // has been held.
  if (m_look.gateOpen) m_gateClosedSince = m_scene.time();
  if (m_ticks % 30 == 0 && !m_look.gateOpen) TapPopups();
  // The free assistant offer does not hold the game, but no player leaves a free helper lying:
  // watch the advert for it.
  if (m_ticks % 30 == 15 && Tap(m_scene, "Free_Button"))
    Log::Info("autoplay ", static_cast<int>(m_scene.time()), " s: took the free assistant offer");
  // The rate prompt holds no gate, so the pop-up pass never sees it; a player answers it, and the
  // bot rather keeps the review for later than leave it over the shop for the rest of the game.
  if (m_ticks % 30 == 20 && Tap(m_scene, "Reminde"))
    Log::Info("autoplay ", static_cast<int>(m_scene.time()), " s: put the rate prompt off");
  if (m_ticks % (5 * kTicksPerSecond) == 0) WatchCustomers();
  if (m_ticks % (60 * kTicksPerSecond) == 0) m_stats.Add(Read());
  // Set once and then kept. The check for an empty list keeps missions that are not loaded from
  // counting as finished.
  if (m_missionsDoneMinute < 0 && Target_UI::Instance && !Target_UI::Instance->Target_Data.empty() &&
      !Target_UI::Instance->Current())
    m_missionsDoneMinute = static_cast<int>(m_scene.time() / 60);
  UsePanel();

  Joystick* stick = shop ? shop->joystick : nullptr;
  if (!stick)
    if (UiSystem* ui = m_scene.FindSystem<UiSystem>()) stick = ui->ActiveJoystick();
  GameObject* player = shop ? shop->player : nullptr;
  if (player) m_look.player = player->transform().Position();
  if (shop) {
    const int money = shop->record.Money;
    // Only rises count, and spending is not taken off: 100, 130, 90 on the second map adds 30. The
    // starting -1 makes the first reading a mere baseline.
    if (m_lastMoney >= 0 && money > m_lastMoney && shop->currentMap == 2) m_earnedMap2 += money - m_lastMoney;
    m_lastMoney = money;
  }

  // The remaining distance belongs to the target set on the previous tick, because SetTarget runs
  // further down. The brain allows for that when its target changes.
  AutoplayBrain::Order order =
      m_brain.Think(m_look, m_scene.time(), m_pilot->Remaining(m_look.player), fresh);
  if (m_brain.TakeUnstickRequest()) {
    Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: no headway at ", m_look.player.x, " ",
               m_look.player.z, " towards ", AutoplayActName(m_brain.goal().act), " ",
               m_brain.goal().object ? m_brain.goal().object->name() : std::string("-"));
    m_pilot->Unstick(m_look.player);
  }

  ++m_ticksSince;
  // Counts the walk to the panel as well as the time spent on it, as only the goal is checked.
  if (const AutoplaySpot* at = m_look.Find(m_brain.goal().object); at && at->kind == AutoplayStation::Panel)
    ++m_panelTicksSince;
  if (!m_brain.goal().valid()) ++m_idleTicksSince;

  // Each new goal and each one given up goes to the debug log: the way to see why a run stalls.
  const AutoplayGoal& goal = m_brain.goal();
  if (!goal.Same(m_logged) || m_brain.drops() != m_loggedDrops) {
    // The goal given up is already gone from the brain, so its name comes from m_logged, which
    // must therefore be updated last.
    if (m_brain.drops() != m_loggedDrops)
      Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: gave up ", AutoplayActName(m_logged.act),
                 " ", m_logged.object ? m_logged.object->name() : std::string("-"));
    Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: ", AutoplayActName(goal.act), " ",
               goal.object ? goal.object->name() : std::string("-"), " at ", goal.stand.x, " ", goal.stand.z,
               " (money ", m_look.money, ", step ", m_look.tutorialStep, " ", m_look.stepEvent, ")");
    m_logged = goal;
    m_loggedDrops = m_brain.drops();
  }

  Vector2 axes;
  if (order.walk) {
    m_pilot->SetTarget(order.target, m_look.player);
    axes = m_pilot->Steer(m_look.player, order.reach);
  } else {
    m_pilot->ClearTarget();
  }
  // Written on every tick, walking or not, so that an order to stand replaces the axes of the last
  // walk.
  if (stick) stick->SetAxes(axes.x, axes.y);
}

void Autoplay::Run(std::int64_t ticks) {
  auto t0 = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; i < ticks; ++i) {
    auto b0 = std::chrono::steady_clock::now();
    BeforeTick();
    // Covers BeforeTick alone; m_wallSeconds below also takes in the game's ticks, the callback
    // and the reports. Both add up over several runs.
    m_botSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
    m_app.Tick();
    if (afterTick) afterTick();
    // Uses the app's tick count rather than the loop's, so the minute marks stay in step when Run
    // is called again.
    if (m_app.ticks() % (60 * kTicksPerSecond) == 0) {
      if (m_report) m_report(Progress());
      // What is for sale and why the bot does or does not buy it.
      std::string sale;
      for (const AutoplaySpot& s : m_look.spots)
        if (AutoplayForSale(s.kind) && s.price > 0)
          sale += " " + (s.object ? s.object->name() : std::string("?")) + " $" + std::to_string(s.price) +
                  (s.open ? "" : " (closed)");
      Log::Debug("autoplay for sale:", sale.empty() ? std::string(" nothing") : sale);
    }
  }
  m_wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (m_report) m_report(Summary());
}

// Reads the shop's record first and the manager's second; with neither, the figures print as
// dashes.
std::string Autoplay::Progress() const {
  Shop* shop = Shop::Of(m_scene);
  GameManager* gm = shop && shop->manager ? shop->manager : GameManager::Instance;
  const GameData* data = shop ? &shop->record : (gm ? gm->Data : nullptr);
  std::string tutorial = "-";
  if (data && data->IS_Demo) {
    tutorial = "done";
  } else if (gm && gm->Demo) {
    int step = gm->Demo->CurrentStep();
    // Steps count from zero inside and from one in the text: 0 prints "step 1", a negative step
    // "intro".
    tutorial = step < 0 ? "intro" : "step " + std::to_string(step + 1);
  }
  std::string mission = Target_UI::Instance ? std::to_string(Target_UI::Instance->CurrentTargetNo) : "-";
  const int seconds = static_cast<int>(m_scene.time());
  // Arguments are evaluated before the call, so each caller needs its own null check on data as
  // well.
  auto num = [&](int v) { return data ? std::to_string(v) : std::string("-"); };
  char line[256];
  std::snprintf(line, sizeof line,
                "autoplay %02d:%02d money %s beds %s/%s tables %s/%s tutorial %s mission %s (%s)",
                seconds / 60, seconds % 60, num(data ? data->Money : 0).c_str(),
                num(data ? data->DogBadopen : 0).c_str(), num(data ? data->DogBadopen2 : 0).c_str(),
                num(data ? data->OpneTable : 0).c_str(), num(data ? data->OpneTable2 : 0).c_str(),
                tutorial.c_str(), mission.c_str(), AutoplayActName(m_brain.goal().act));
  return line;
}

// A figure whose source is absent reads -1, which keeps it apart from a real zero; tutorial_done
// is the exception and reads 0.
std::string Autoplay::Summary() const {
  Shop* shop = Shop::Of(m_scene);
  GameManager* gm = shop && shop->manager ? shop->manager : GameManager::Instance;
  const GameData* data = shop ? &shop->record : (gm ? gm->Data : nullptr);
  const Target_UI* missions = Target_UI::Instance;
  char line[600];
  // Missions left are clamped at zero: 20 in the list at number 12 leaves 8, and a number past the
  // end leaves 0.
  std::snprintf(
      line, sizeof line,
      "autoplay summary: seconds %d | tutorial_done %d | beds_map1 %d | beds_map2 %d | tables_map1 %d | "
      "tables_map2 %d | money %d | gifts_left %d | purchases %d | drops %d | unsticks %d | stuck %d | "
      "till_blocked %d | earned_map2 %d | mission %d | missions_left %d | missions_done_minute %d | ",
      static_cast<int>(m_scene.time()), data && data->IS_Demo ? 1 : 0, data ? data->DogBadopen : -1,
      data ? data->DogBadopen2 : -1, data ? data->OpneTable : -1, data ? data->OpneTable2 : -1,
      data ? data->Money : -1,
      shop ? static_cast<int>(std::count_if(shop->gifts.begin(), shop->gifts.end(),
                                            [](GameObject* g) { return g && g->activeInHierarchy(); }))
           : -1,
      m_purchases, m_brain.drops(), m_brain.unsticks(), m_stuck, m_tillBlocked, m_earnedMap2,
      missions ? missions->CurrentTargetNo : -1,
      missions ? std::max(0, static_cast<int>(missions->Target_Data.size()) - missions->CurrentTargetNo) : -1,
      m_missionsDoneMinute);
  char wall[80];
  std::snprintf(wall, sizeof wall, " | wall %.2f s (bot %.2f s)", m_wallSeconds, m_botSeconds);
  // The first part ends with a separator and the last begins with one, so the fields between need
  // none at either end.
  return line + m_stats.SummaryFields() + wall;
}
