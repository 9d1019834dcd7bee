// The upgrade tab: five rows, each bought through five levels with its price list, refused
// without money, kept across restarts and reported; and the panel's opening, tabs and closing.
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/meta/Target_UI.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/expansion/UiManagerFixture.h"

namespace {

// Buys upgrade levels through a UiManager in a test scene and checks that money, the GameData
// record, the stored levels, the pips and labels, the click count and the reports all move
// together. The first test runs one body over a table of RowCase entries, whose member pointers
// select the method to call and the button, pips and record field to watch. The other tests cover
// restarts, maps, damaged values and the panel itself. Tests that write Money or Current_Map
// directly call Check_Upgrade_UiSet before they read the rows again, and animations and clicks
// need Tick or RunFor before their results are checked.
struct RowCase {
  const char* name;
  PriceList prices;
  /// The level key for map `Current_Map` = 1.
  std::string key;
  void (UiManager::*buy)();
  Button* UiManager::*button;
  std::vector<GameObject*> UiManager::*pips;
  /// The record field the level raises, and by how much.
  int GameData::*effect;
  int step;
  /// Mission kind and analytics hook, or 0 / "" when the row reports none.
  int mission;
  const char* analytics;
};

// The entries are positional and must follow the order of RowCase's fields. The two assistant rows
// take their key from a function of the map number, so map 1 gives "Ai_Assestence_Speed1"; the
// other three keys are the same on every map.
std::vector<RowCase> Rows() {
  return {
      {"player speed", PriceList::DogUpGradePrice, std::string(PrefKeys::PuppySpeed),
       &UiManager::PuppySpeedInc_Click, &UiManager::Puppy_button, &UiManager::PuppySpeed_UpgradeImg,
       &GameData::PlayerSpeed, 10, 8, "Player_Speed"},
      {"assistant speed", PriceList::Assisten_Speed_upgrade, PrefKeys::Ai_Assestence_Speed(1),
       &UiManager::AssistantSpeedInc_Click, &UiManager::Assistan_Speed_button,
       &UiManager::AssistantSpeed_UpgradeImg, &GameData::Assisten_PlayerSpeed, 1, 10, "Assisten_Speed"},
      {"player stack", PriceList::Player_Stack_upgrade, std::string(PrefKeys::Player_StackCapacity),
       &UiManager::IncSteckCapecityInc_Click, &UiManager::Player_Stack_button,
       &UiManager::IncSteckCapecity_UpgradeImg, &GameData::Capacity, 2, 7, "Player_Stack"},
      {"assistant stack", PriceList::Assisten_Stack_upgrade, PrefKeys::Ai_Assistence_StackCapacity(1),
       &UiManager::AssistantIncStackCapecityInc_Click, &UiManager::Assistan_Stack_button,
       &UiManager::AssistantIncStackCapecity_UpgradeImg, &GameData::Assisten_PlayerCapacity, 2, 11,
       "Assisten_Stack"},
      {"extra income", PriceList::ExtraMoney_upgrade, std::string(PrefKeys::ExtraMoneyup),
       &UiManager::ExtraMoneyInc_Click, &UiManager::ExtraMoney_button, &UiManager::ExtraMoney_UpgradeImg,
       &GameData::ExtraMony, 2, 0, ""},
  };
}

// Builds the reports one purchase should leave, in order, since the comparison is between whole
// lists. Reaching level 1 of player stack gives mission 7, then Player_Stack with 1; player speed
// gives Player_Speed with 1, then mission 8; extra income gives an empty list. The swap needs both
// entries, so a row with mission 8 must also name an analytics hook.
std::vector<PanelReport> Expected(const RowCase& c, int level) {
  std::vector<PanelReport> r;
  if (c.mission) r.push_back({"mission", c.mission});
  // Tests the first character, so an empty name adds no report.
  if (*c.analytics) r.push_back({c.analytics, level});
  // The player's speed is counted before anything else happens.
  if (c.mission == 8) std::swap(r[0], r[1]);
  return r;
}

}  // namespace

TEST(UiManager_Upgrade, EachRowThroughItsFiveLevels) {
  for (const RowCase& c : Rows()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels({.money = 0});
    UiManager& ui = *run.ui;
    // The member pointer yields the Button pointer held by this manager, so the loop needs no
    // branch per row.
    Button* button = ui.*c.button;
    const std::vector<GameObject*>& pips = ui.*c.pips;
    const int clicksBefore = run.Clicks();
    for (int level = 0; level < UiManager::kMaxLevel; ++level) {
      SCOPED_TRACE(level);
      // The price list is indexed by the level already reached: entry 0 pays for level 1 and entry
      // 4 for level 5.
      const int price = run.data.PriceAt(c.prices, level);
      EXPECT_EQ(PanelsRun::LabelOf(button), "$" + std::to_string(price));
      EXPECT_EQ(PanelsRun::PipsShown(pips), level);

      // One coin short: refused, nothing changes, no click.
      run.data.Money = price - 1;
      ui.Check_Upgrade_UiSet();
      EXPECT_FALSE(button->interactable());
      // Read again at each level, because every purchase moves the field on by the row's step.
      const int effectBefore = run.data.*c.effect;
      (ui.*c.buy)();
      run.scene.Tick();
      // The purchase method was called directly, past the disabled button, so this shows that it
      // checks the money itself.
      EXPECT_EQ(run.data.Money, price - 1);
      EXPECT_EQ(run.data.*c.effect, effectBefore);
      EXPECT_EQ(PlayerPrefs::GetInt(c.key), level);
      EXPECT_TRUE(run.TakeReports().empty());
      // Each earlier level added one click, so at level 3 the count stands 3 above the start; the
      // refused attempt must not add a fourth.
      EXPECT_EQ(run.Clicks(), clicksBefore + level);

      // With the price and 7 coins more: bought.
      run.data.Money = price + 7;
      ui.Check_Upgrade_UiSet();
      EXPECT_TRUE(button->interactable());
      (ui.*c.buy)();
      run.scene.Tick();
      // Having 7 coins left shows that exactly the price was taken, not the whole purse.
      EXPECT_EQ(run.data.Money, 7);
      EXPECT_EQ(run.data.*c.effect, effectBefore + c.step);
      EXPECT_EQ(PlayerPrefs::GetInt(c.key), level + 1);
      EXPECT_EQ(PanelsRun::PipsShown(pips), level + 1);
      // The analytics hook gets the level just reached, not the one bought from. Taking the
      // reports also empties the list, which the refusal check of the next level relies on.
      EXPECT_EQ(run.TakeReports(), Expected(c, level + 1));
      EXPECT_EQ(run.Clicks(), clicksBefore + level + 1);
    }
    // The top: "最大", not interactable, and even a direct call buys nothing more.
    run.data.Money = 100000;
    ui.Check_Upgrade_UiSet();
    EXPECT_EQ(PanelsRun::LabelOf(button), "最大");
    EXPECT_FALSE(button->interactable());
    (ui.*c.buy)();
    EXPECT_EQ(run.data.Money, 100000);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), UiManager::kMaxLevel);
  }
}

TEST(UiManager_Upgrade, LevelsAndEffectsSurviveARestart) {
  TempDir dir;
  {
    PanelsRun run(dir.path());
    run.StartPanels({.money = 100000});
    UiManager& ui = *run.ui;
    ui.PuppySpeedInc_Click();
    ui.PuppySpeedInc_Click();
    ui.AssistantSpeedInc_Click();
    ui.IncSteckCapecityInc_Click();
    ui.AssistantIncStackCapecityInc_Click();
    ui.AssistantIncStackCapecityInc_Click();
    ui.AssistantIncStackCapecityInc_Click();
    for (int k = 0; k < 5; ++k) ui.ExtraMoneyInc_Click();
    // Five purchases of 2 each make up 10 of the 13; the other 3 are the payout the record started
    // with.
    EXPECT_EQ(run.data.ExtraMony, 13);
    run.scene.Tick();
  }
  PanelsRun run(dir.path());
  run.StartPanels({.money = 0});
  // The record was loaded over the built-in values: Money is whatever the last run kept.
  const GameData built = GameDataDefaults::BuiltIn();
  UiManager& ui = *run.ui;
  // Two levels at 10 each. The checks below follow the same pattern, for example three assistant
  // stack levels at 2 each give 6.
  EXPECT_EQ(run.data.PlayerSpeed, built.PlayerSpeed + 20);
  EXPECT_EQ(run.data.Assisten_PlayerSpeed, built.Assisten_PlayerSpeed + 1);
  EXPECT_EQ(run.data.Capacity, built.Capacity + 2);
  EXPECT_EQ(run.data.Assisten_PlayerCapacity, built.Assisten_PlayerCapacity + 6);
  // Extra income is bought per run: the record starts at the base payout again, the level stays.
  EXPECT_EQ(run.data.ExtraMony, GameDataDefaults::kStartExtraMony);
  // These counters are the manager's own copies of the stored levels, here as read back at the
  // second start.
  EXPECT_EQ(ui.P, 2);
  EXPECT_EQ(ui.As, 1);
  EXPECT_EQ(ui.S, 1);
  EXPECT_EQ(ui.Asc, 3);
  EXPECT_EQ(ui.Em, 5);
  EXPECT_EQ(PanelsRun::PipsShown(ui.PuppySpeed_UpgradeImg), 2);
  EXPECT_EQ(PanelsRun::PipsShown(ui.AssistantIncStackCapecity_UpgradeImg), 3);
  EXPECT_EQ(PanelsRun::PipsShown(ui.ExtraMoney_UpgradeImg), 5);
  EXPECT_EQ(PanelsRun::LabelOf(ui.Puppy_button),
            "$" + std::to_string(run.data.PriceAt(PriceList::DogUpGradePrice, 2)));
  EXPECT_EQ(PanelsRun::LabelOf(ui.ExtraMoney_button), "最大");
  // The prices appear in the order of the purchases: two player speed levels, one assistant speed,
  // one player stack, three assistant stack and five extra income. They add up to 12250, which
  // leaves 87750.
  EXPECT_EQ(run.data.Money,
            100000 - 200 - 400 - 300 - 250 - 300 - 600 - 1000 - 400 - 800 - 1500 - 2500 - 4000);
}

TEST(UiManager_Upgrade, AssistantRowsBelongToTheCurrentMap) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 100000, .map = 1});
  UiManager& ui = *run.ui;
  const GameData built = GameDataDefaults::BuiltIn();
  ui.AssistantSpeedInc_Click();
  ui.AssistantSpeedInc_Click();
  // Throws away the reports from map 1 so that the comparison further down sees only those from
  // map 2.
  run.TakeReports();

  ui.Current_Map = 2;
  // Assigning the map number alone redraws nothing; this call reads the levels of the new map and
  // sets the pips.
  ui.Check_Upgrade_UiSet();
  EXPECT_EQ(PanelsRun::PipsShown(ui.AssistantSpeed_UpgradeImg), 0) << "map 2 has its own level";
  ui.AssistantSpeedInc_Click();
  ui.AssistantIncStackCapecityInc_Click();
  // The keys are spelled out here rather than built by PrefKeys, so a change in how they are
  // formed, which would orphan stored levels, fails the test.
  EXPECT_EQ(PlayerPrefs::GetInt("Ai_Assestence_Speed2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Ai_Assestence_Speed1"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Ai_Assistence_StackCapacity2"), 1);
  // On map 2 the assistant rows raise the medical fields. The map 1 speed keeps its two earlier
  // levels, and the map 1 capacity stays at its built-in value.
  EXPECT_EQ(run.data.Assisten_MedicalPlayerSpeed, built.Assisten_MedicalPlayerSpeed + 1);
  EXPECT_EQ(run.data.Assisten_PlayerSpeed, built.Assisten_PlayerSpeed + 2);
  EXPECT_EQ(run.data.Assisten_MedicalPlayerCapacity, built.Assisten_MedicalPlayerCapacity + 2);
  EXPECT_EQ(run.data.Assisten_PlayerCapacity, built.Assisten_PlayerCapacity);
  // The missions hear about map 2; the usage counters only about map 1.
  EXPECT_EQ(run.TakeReports(), (std::vector<PanelReport>{{"mission", 10}, {"mission", 11}}));
  // The purchase updates the pips itself; no refresh was called in between.
  EXPECT_EQ(PanelsRun::PipsShown(ui.AssistantSpeed_UpgradeImg), 1);

  // Back on map 1 the pips of map 1 come back; neither map is a map: the rows do nothing.
  ui.Current_Map = 1;
  ui.Check_Upgrade_UiSet();
  EXPECT_EQ(PanelsRun::PipsShown(ui.AssistantSpeed_UpgradeImg), 2);
  // A map number without assistant rows: buying must cost nothing, and the refresh must leave the
  // pips of map 1 standing.
  ui.Current_Map = 3;
  const int money = run.data.Money;
  ui.AssistantSpeedInc_Click();
  ui.AssistantIncStackCapecityInc_Click();
  ui.Check_Upgrade_UiSet();
  EXPECT_EQ(run.data.Money, money);
  EXPECT_EQ(PanelsRun::PipsShown(ui.AssistantSpeed_UpgradeImg), 2) << "left as it was";
}

TEST(UiManager_Upgrade, StoredLevelsAtStartAndTheFullyStaffedSpeedRow) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 10, .beforeStart = [](PanelsRun& r) {
                     // The levels are stored before the manager starts, because it reads them at
                     // its start.
                     PlayerPrefs::SetInt(PrefKeys::PuppySpeed, 2);
                     PlayerPrefs::SetInt(PrefKeys::ExtraMoneyup, 3);
                     PlayerPrefs::SetInt(PrefKeys::Player_StackCapacity, -4);  // a damaged store
                     r.data.Is_AssistenHire = r.data.Is_AssistenHire2 = r.data.Is_AssistenHire3 =
                         r.data.Is_AssistenHire4 = true;
                   }});
  UiManager& ui = *run.ui;
  EXPECT_EQ(PanelsRun::PipsShown(ui.PuppySpeed_UpgradeImg), 2);
  // Pips fill from index 0 upwards, so level 2 lights the first two.
  EXPECT_TRUE(ui.PuppySpeed_UpgradeImg[0]->activeSelf());
  EXPECT_TRUE(ui.PuppySpeed_UpgradeImg[1]->activeSelf());
  // At level 2 the label shows the third price of the list 200, 400, 800.
  EXPECT_EQ(PanelsRun::LabelOf(ui.Puppy_button), "$800");
  EXPECT_EQ(PanelsRun::PipsShown(ui.ExtraMoney_UpgradeImg), 3);
  // The stored -4 is treated as level 0: no pips, and the first price of the list on the label.
  EXPECT_EQ(PanelsRun::PipsShown(ui.IncSteckCapecity_UpgradeImg), 0);
  EXPECT_EQ(PanelsRun::LabelOf(ui.Player_Stack_button), "$250");

  // All four first-map assistants: the speed row looks buyable without the money; a tap does nothing.
  EXPECT_TRUE(ui.Assistan_Speed_button->interactable());
  EXPECT_FALSE(ui.Assistan_Stack_button->interactable());
  ui.AssistantSpeedInc_Click();
  EXPECT_EQ(run.data.Money, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("Ai_Assestence_Speed1"), 0);
}

TEST(UiManager_Upgrade, StackAndSpeedReachThePlayer) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 10000});
  // Two separate numbers: the stack component counts free slots, while the record holds the
  // maximum. One purchase raises them by different amounts, so each needs its own starting value.
  const int freeSlots = run.stack->Capacity;
  const int maximum = run.data.Capacity;
  run.ui->IncSteckCapecityInc_Click();
  EXPECT_EQ(run.stack->Capacity, freeSlots + 3) << "three free slots at once";
  EXPECT_EQ(run.data.Capacity, maximum + 2) << "while the maximum grows by two";

  // Checked first, so that the particle playing afterwards can be put down to the purchase.
  EXPECT_FALSE(run.mover->UpDate_Speed_particle->isPlaying());
  run.ui->PuppySpeedInc_Click();
  EXPECT_TRUE(run.mover->UpDate_Speed_particle->isPlaying());
}

TEST(UiManager_Upgrade, OpeningAndClosingThePanel) {
  TempDir dir;
  PanelsRun run(dir.path());
  // Seven beds make the first opening choose the upgrade tab. The tab button test below does not
  // set them, and its first opening shows the hire tab.
  run.StartPanels({.money = 100, .beforeStart = [](PanelsRun& r) { r.data.DogBadopen = 7; }});
  UiManager& ui = *run.ui;
  DesktopChannelSdk& channel = run.channel();
  run.scene.RunFor(2.5);  // the channel's adverts have loaded
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.UpgradeAndHire_Panel), 0);

  // Starting the routine runs it up to its first wait, so the checks that follow hold without a
  // tick; only the fade, the pop-up's growth and Back need scene time.
  ui.StartRoutine(ui.UpgradeNadHireOpen());
  EXPECT_TRUE(ui.Is_open);
  EXPECT_EQ(run.gm->Screen_ui, ScreenUi::Full);
  EXPECT_FALSE(ui.Target->activeSelf());
  EXPECT_TRUE(ui.UpgradeAndHire_Panel->activeSelf());
  EXPECT_TRUE(channel.bigNativeShown());
  EXPECT_EQ(ui.Back, SystemBack::none) << "set once the fade has run";
  run.scene.RunFor(0.5);
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.UpgradeAndHire_Panel), 1);
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.UpgradeAndHire_Popup), 1);
  EXPECT_FALSE(ui.SettingButton->activeSelf());
  EXPECT_EQ(ui.Back, SystemBack::UpgardeAndHire);
  // Seven beds and the first such opening: the upgrade tab, once.
  EXPECT_TRUE(ui.Upgrade_Panel->activeSelf());
  EXPECT_FALSE(ui.Hire_Panel->activeSelf());
  EXPECT_TRUE(ui.UpgardeOnButton->activeSelf());
  EXPECT_TRUE(ui.HireOffButton->activeSelf());
  EXPECT_FALSE(ui.HireOnButton->activeSelf());
  EXPECT_FALSE(ui.UpgardeOffButton->activeSelf());
  // This stored mark sends every later opening to the hire tab, although the bed count is still
  // seven.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Temp_upgrade), PrefKeys::kDone);

  // Closing also does its switching at once: the open flag, the screen mode, the target and the
  // settings button change before the first wait, and only hiding the panel waits for the
  // animation.
  ui.StartRoutine(ui.UpgradeNadHireClose());
  EXPECT_FALSE(ui.Is_open);
  EXPECT_EQ(run.gm->Screen_ui, ScreenUi::Empty);
  EXPECT_TRUE(ui.Target->activeSelf());
  EXPECT_TRUE(ui.SettingButton->activeSelf());
  EXPECT_TRUE(ui.UpgradeAndHire_Panel->activeSelf()) << "hidden after the pop-up shrank";
  run.scene.RunFor(0.7);
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.UpgradeAndHire_Panel), 0);
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.UpgradeAndHire_Popup), 0.8f);
  EXPECT_EQ(ui.Back, SystemBack::none);
  // The two adverts take turns: the big native one while the panel is open, the banner once it has
  // closed.
  EXPECT_TRUE(channel.bannerShown());
  EXPECT_FALSE(channel.bigNativeShown());

  // Every later opening shows the hire tab.
  ui.StartRoutine(ui.UpgradeNadHireOpen());
  run.scene.RunFor(0.5);
  EXPECT_TRUE(ui.Hire_Panel->activeSelf());
  EXPECT_FALSE(ui.Upgrade_Panel->activeSelf());
  EXPECT_TRUE(ui.HireOnButton->activeSelf());
  EXPECT_TRUE(ui.UpgardeOffButton->activeSelf());
}

TEST(UiManager_Upgrade, TabButtonsPulseThenSwitchAndClick) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  ui.StartRoutine(ui.UpgradeNadHireOpen());
  run.scene.RunFor(0.5);
  ASSERT_TRUE(ui.Hire_Panel->activeSelf());
  // Taken after the opening, so that only the two button presses below are counted.
  const int clicks = run.Clicks();

  // Tapped through the canvas as a player would.
  GameObject* tab = &ui.UpgardeOffButton->transform().Parent()->gameObject();
  ASSERT_TRUE(run.scene.System<UiSystem>().ClickObject(*tab));
  // Lands in the middle of the pulse. The next 0.3 seconds carry the scene past its end, when the
  // click sounds and the tab switches.
  run.scene.RunFor(0.1);
  EXPECT_LT(PanelsRun::ScaleOf(tab), 1.0f) << "pressed in";
  EXPECT_TRUE(ui.Hire_Panel->activeSelf()) << "the action waits for the pulse";
  run.scene.RunFor(0.3);
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(tab), 1.0f);
  EXPECT_TRUE(ui.Upgrade_Panel->activeSelf());
  EXPECT_FALSE(ui.Hire_Panel->activeSelf());
  EXPECT_EQ(run.Clicks(), clicks + 1);

  // The close button: pulse, click, then the panel closes.
  GameObject* close = &ui.UpgradeAndHire_Popup->transform().Find("UpgradeAndHire_Close")->gameObject();
  // The method is handed the button object so that it knows what to pulse; the closing itself
  // starts only after that.
  ui.UpgradeNadHireCloseButtonClick(close);
  run.scene.RunFor(0.4);
  EXPECT_FALSE(ui.Is_open);
  EXPECT_EQ(run.Clicks(), clicks + 2);
  run.scene.RunFor(0.5);
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
}

TEST(UiManager_Upgrade, TheUpgradeTableOpensForAStandingPlayer) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  // The tag marks this trigger as the upgrade table.
  run.TriggerAt("UpGrade_Table", {0, 0, 0}).SetTag(UiManager::kUpgradeTag);

  // Walking through: nothing opens.
  run.stack->Playermove = run.mover;
  run.mover->Is_moving = true;
  // Puts the player inside the zone while the mover still counts as walking.
  run.PlayerAt({0, 0, 0});
  run.scene.RunFor(0.5);
  EXPECT_FALSE(ui.Is_open);
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
  // Standing still in the zone.
  run.mover->Is_moving = false;
  run.scene.RunFor(0.5);
  EXPECT_TRUE(ui.Is_open);
  EXPECT_EQ(ui.Back, SystemBack::UpgardeAndHire);
  // Leaving the zone is enough to close the panel; no button or key is used.
  run.PlayerAt(kAway);
  run.scene.RunFor(0.7);
  EXPECT_FALSE(ui.Is_open);
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
  EXPECT_EQ(ui.Back, SystemBack::none);
}

TEST(UiManager_Upgrade, PurchasesReachTheMissionPanel) {
  TempDir dir;
  PanelsRun run(dir.path());
  // Filled in by the beforeStart callback, which captures it by reference. The scene owns the
  // component, so the pointer is good only while the run lives.
  Target_UI* missions = nullptr;
  run.StartPanels({.money = 100000, .beforeStart = [&missions](PanelsRun& r) {
                     missions = &r.scene.CreateObject("Target_UI").AddComponent<Target_UI>();
                     TargetData speed;
                     speed.Item_ID = TargetKind::PlayerSpeed;
                     // Set above the two purchases made below, so the target is still unfinished
                     // when its count is read.
                     speed.TargetCount = 3;
                     missions->Target_Data = {speed};
                     // With the hook cleared, purchases go to the Target_UI created above instead
                     // of the list that TakeReports reads.
                     r.ui->Report.Set_Target_Data = nullptr;  // the panel's own instance this time
                   }});
  // Opened before the purchases so that the speed target is already the current one when they are
  // reported.
  missions->OpenMain();
  run.ui->PuppySpeedInc_Click();
  run.ui->IncSteckCapecityInc_Click();  // another kind: not counted
  run.ui->PuppySpeedInc_Click();
  EXPECT_EQ(missions->Target_ID, TargetKind::PlayerSpeed);
  // Three purchases were made, but only the two of the player's speed match the target.
  EXPECT_EQ(missions->Complited_TargetNo, 2);
}
