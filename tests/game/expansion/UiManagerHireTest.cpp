// The hire tab: assistants bought once per slot and map, the cashier, the dimmed assistant rows
// until the first hire, and the one free assistant for a rewarded advert.
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/core/PrefKeys.h"
#include "game/core/ShopSounds.h"
#include "game/meta/MaxADManager.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/expansion/UiManagerFixture.h"

namespace {

// One hire slot on one map, held as pointers to members so that a single loop body can drive every
// slot. The four buttons are shared by both maps, while the assistant object, the hired flag and
// the price belong to one map each.
struct SlotCase {
  int slot;
  int map;
  Button* UiManager::*button;
  GameObject* UiManager::*object;
  bool GameData::*flag;
  int GameData::*price;
};

std::vector<SlotCase> Slots() {
  return {
      {1, 1, &UiManager::HireAssiStance, &UiManager::Assisten1_Player, &GameData::Is_AssistenHire,
       &GameData::AssistenHire_Prize},
      {2, 1, &UiManager::HireAssiStance2, &UiManager::Assisten2_Player, &GameData::Is_AssistenHire2,
       &GameData::AssistenHire2_Prize},
      {3, 1, &UiManager::HireAssiStance3, &UiManager::Assisten3_Player, &GameData::Is_AssistenHire3,
       &GameData::AssistenHire3_Prize},
      {4, 1, &UiManager::HireAssiStance4, &UiManager::Assisten4_Player, &GameData::Is_AssistenHire4,
       &GameData::AssistenHire4_Prize},
      {1, 2, &UiManager::HireAssiStance, &UiManager::Assisten1_Player_Medical,
       &GameData::Is_AssistenHire_Medical1, &GameData::AssistenHire1_PrizeMedical},
      {2, 2, &UiManager::HireAssiStance2, &UiManager::Assisten2_Player_Medical,
       &GameData::Is_AssistenHire_Medical2, &GameData::AssistenHire2_PrizeMedical},
      {3, 2, &UiManager::HireAssiStance3, &UiManager::Assisten3_Player_Medical,
       &GameData::Is_AssistenHire_Medical3, &GameData::AssistenHire3_PrizeMedical},
      {4, 2, &UiManager::HireAssiStance4, &UiManager::Assisten4_Player_Medical,
       &GameData::Is_AssistenHire_Medical4, &GameData::AssistenHire4_PrizeMedical},
  };
}

// Only the slot is passed: the click methods pick the map themselves from ui.Current_Map, so that
// must be set first. Anything other than 1 to 3 falls to slot 4.
void Hire(UiManager& ui, int slot) {
  switch (slot) {
    case 1:
      ui.Hire_Assisten_Click();
      break;
    case 2:
      ui.Hire_Assisten2_Click();
      break;
    case 3:
      ui.Hire_Assisten3_Click();
      break;
    default:
      ui.Hire_Assisten4_Click();
  }
}

}  // namespace

TEST(UiManager_Hire, EverySlotOnBothMapsForItsPrice) {
  for (const SlotCase& c : Slots()) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " map " + std::to_string(c.map));
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels({.map = c.map});
    UiManager& ui = *run.ui;
    // Read from the record, not spelled out, so a change to the default prices does not break the
    // test.
    const int price = run.data.*c.price;
    // Opening the panel is a routine that needs frames to run; after half a second the label
    // carries the price for the current map.
    ui.StartRoutine(ui.UpgradeNadHireOpen());
    run.scene.RunFor(0.5);
    Button* button = ui.*c.button;
    GameObject* assistant = ui.*c.object;
    EXPECT_EQ(PanelsRun::LabelOf(button), "$" + std::to_string(price));
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(assistant->activeSelf());

    // Short of the price: nothing.
    run.data.Money = price - 1;
    // The click method is called directly, past the disabled button, so this exercises the price
    // check inside the method itself. One coin short is the nearest failing amount.
    Hire(ui, c.slot);
    run.scene.Tick();
    EXPECT_FALSE(run.data.*c.flag);
    EXPECT_EQ(run.data.Money, price - 1);
    EXPECT_TRUE(ui.Is_open);
    EXPECT_TRUE(run.TakeReports().empty());

    // The money is written straight into the record, so Check_Hired has to run before the button
    // can reflect it. The 5 extra coins must be what remains, which shows that exactly the price
    // was taken.
    run.data.Money = price + 5;
    ui.Check_Hired();
    EXPECT_TRUE(button->interactable());
    // Earlier sounds stay in the list, so the click is measured as a difference from this count.
    const int clicks = run.Clicks();
    Hire(ui, c.slot);
    run.scene.Tick();
    EXPECT_TRUE(run.data.*c.flag);
    EXPECT_EQ(run.data.Money, 5);
    EXPECT_TRUE(assistant->activeSelf()) << "the assistant walks in";
    EXPECT_EQ(PanelsRun::LabelOf(button), "已雇佣");
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(ui.Is_open) << "the panel closes";
    EXPECT_EQ(run.Clicks(), clicks + 1);
    // Only a first-map hire moves the camera and sends the mission report of kind 4; a second-map
    // hire sends just its OpenAssisten report.
    if (c.map == 1) {
      // The hire camera shows the newcomer; the mission hears of it.
      EXPECT_TRUE(run.gm->Assesten_HireCam->activeSelf());
      EXPECT_FALSE(run.gm->Joy_object->activeSelf());
      // TakeReports empties the list as it returns it, so this compares just what this hire sent,
      // order included: OpenAssisten first, then the mission.
      EXPECT_EQ(run.TakeReports(), (std::vector<PanelReport>{{"OpenAssisten", c.slot}, {"mission", 4}}));
    } else {
      EXPECT_FALSE(run.gm->Assesten_HireCam->activeSelf());
      EXPECT_EQ(run.TakeReports(), (std::vector<PanelReport>{{"OpenAssisten", c.slot}}));
    }
    // Hired once: a second call does not charge again.
    run.data.Money = price;
    // The money equals the price exactly, so a second charge would be affordable and would leave
    // 0. Only the hired flag can stop it.
    Hire(ui, c.slot);
    EXPECT_EQ(run.data.Money, price);
  }
}

// Both maps share one set of labels, icons and buttons, and Check_Hired rewrites them from
// Current_Map. The test goes from map 2 to map 1 to see every shared piece change over.
TEST(UiManager_Hire, TheTabShowsTheCurrentMapsSlots) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 1000, .map = 2});
  UiManager& ui = *run.ui;
  ui.Check_Hired();
  EXPECT_EQ(ui.HireAssistantTxt->text(), "抱狗助手");
  EXPECT_EQ(ui.HireAssistantTxt2->text(), "吃药助手");
  EXPECT_EQ(ui.HireAssistantTxt3->text(), "打针助手");
  EXPECT_EQ(ui.HireAssistantTxt4->text(), "治疗助手");
  EXPECT_EQ(ui.ImgIcon2->sprite(), ui.SpSymbel_22);
  EXPECT_EQ(ui.ImgIcon4->sprite(), ui.SpSymbel_24);
  EXPECT_TRUE(ui.Map2_Item->activeSelf());
  EXPECT_FALSE(ui.Map1_Item->activeSelf());
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "$" + std::to_string(run.data.AssistenHire1_PrizeMedical));
  // Compares against the price in the record, so the expectation follows the rule "enabled when
  // affordable" whatever the price is.
  EXPECT_EQ(ui.HireAssiStance->interactable(), run.data.Money >= run.data.AssistenHire1_PrizeMedical);

  // Assigning Current_Map redraws nothing by itself here; the Check_Hired call after it does.
  ui.Current_Map = 1;
  ui.Check_Hired();
  EXPECT_EQ(ui.HireAssistantTxt2->text(), "喂食助手");
  EXPECT_EQ(ui.HireAssistantTxt3->text(), "洗澡助手");
  EXPECT_EQ(ui.HireAssistantTxt4->text(), "美容助手");
  EXPECT_EQ(ui.ImgIcon3->sprite(), ui.SpSymbel_13);
  EXPECT_TRUE(ui.Map1_Item->activeSelf());
  EXPECT_FALSE(ui.Map2_Item->activeSelf());
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "$" + std::to_string(run.data.AssistenHire_Prize));
  EXPECT_TRUE(ui.HireAssiStance->interactable());

  // Neither map: nothing is rewritten.
  ui.Current_Map = 0;
  // A marker text that neither map would write: if it survives Check_Hired, the labels were not
  // touched. The unchanged 1000 coins show that the hire click does nothing on map 0 either.
  ui.HireAssistantTxt2->SetText("x");
  ui.Check_Hired();
  ui.Hire_Assisten_Click();
  EXPECT_EQ(ui.HireAssistantTxt2->text(), "x");
  EXPECT_EQ(run.data.Money, 1000);
}

TEST(UiManager_Hire, AssistantRowsWaitForTheFirstMapsFirstHire) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 100000, .map = 2});
  UiManager& ui = *run.ui;
  // The rows sit in canvas groups: alpha 0.8 and not interactable while no first-map assistant is
  // hired, alpha 1 and interactable afterwards.
  EXPECT_FLOAT_EQ(ui.AssistenSpeed_Bg->alpha(), 0.8f);
  EXPECT_FALSE(ui.Assisten_Stack_Bg->interactable());
  // IsInteractable also takes the enclosing groups into account, unlike interactable(), which
  // reads the button's own flag. With 100000 coins, money is not what holds the button back.
  EXPECT_FALSE(ui.Assistan_Speed_button->IsInteractable()) << "the dimmed frame gates the button";

  ui.Hire_Assisten_Click();  // a second-map hire does not count
  EXPECT_FLOAT_EQ(ui.AssistenSpeed_Bg->alpha(), 0.8f);
  ui.Current_Map = 1;
  // Slot 3 is used on purpose: the first hire on map 1 need not be slot 1 to lift the dimming.
  ui.Hire_Assisten3_Click();
  EXPECT_FLOAT_EQ(ui.AssistenSpeed_Bg->alpha(), 1.0f);
  EXPECT_TRUE(ui.Assisten_Stack_Bg->interactable());
  // Refreshes the upgrade buttons themselves; the hire has already opened the frame around them,
  // and the button needs both.
  ui.Check_Upgrade_UiSet();
  EXPECT_TRUE(ui.Assistan_Speed_button->IsInteractable());
}

TEST(UiManager_Hire, HiresComeBackAfterARestart) {
  // Declared outside the inner block so the save directory outlives the first run. That run must
  // be destroyed before the second one opens the same directory, which is what makes it a restart.
  TempDir dir;
  {
    PanelsRun run(dir.path());
    run.StartPanels({.money = 100000, .map = 2});
    run.ui->Hire_Assisten_Click();  // map 2, slot 1
    // Switching the map between clicks spreads the hires: slot 1 on map 2, slot 2 on map 1. The
    // second run can then tell a flag restored for the right map from one restored for the wrong
    // one.
    run.ui->Current_Map = 1;
    run.ui->Hire_Assisten2_Click();
    run.ui->HireCasher_Click();
    EXPECT_TRUE(run.ui->Casher_Player->activeSelf());
    EXPECT_TRUE(run.gm->Casher_Hire_Cam->activeSelf());
    // The three purchases cost 1900 together, leaving 98100.
    EXPECT_EQ(run.data.Money, 100000 - 800 - 600 - 500);
    run.scene.Tick();
  }
  PanelsRun run(dir.path());
  run.StartPanels({.map = 1});
  UiManager& ui = *run.ui;
  EXPECT_TRUE(run.data.Is_AssistenHire_Medical1);
  EXPECT_TRUE(run.data.Is_AssistenHire2);
  EXPECT_TRUE(run.data.Is_CasherHire);
  // Started on map 1: the second map's hired assistant is out as well.
  EXPECT_TRUE(ui.Assisten1_Player_Medical->activeSelf());
  EXPECT_TRUE(ui.Assisten2_Player->activeSelf());
  // Slot 1 was hired on map 2 only, so its map 1 assistant has to stay hidden.
  EXPECT_FALSE(ui.Assisten1_Player->activeSelf());
  EXPECT_TRUE(ui.Casher_Player->activeSelf());
  EXPECT_FALSE(ui.HireCasher->interactable());
  // The shared buttons were last written for map 2 at start; opening the panel shows map 1's.
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "Purchased");
  // Opening the panel rewrites the shared buttons for map 1. Slot 1 is still for sale there and
  // gets its price back, while slot 2 was hired on map 1 and reads as hired.
  ui.StartRoutine(ui.UpgradeNadHireOpen());
  run.scene.RunFor(0.5);
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "$" + std::to_string(run.data.AssistenHire_Prize));
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance2), "已雇佣");
}

// The free assistant -------------------------------------------------------------------------------

namespace {
// Brings up the free-hire offer. It needs a run started with freeHire set, otherwise no offer
// panel exists. DogBadopen is set before Free_HireOpen is called, and the half second lets the
// fade reach full alpha.
void OfferComesUp(PanelsRun& run) {
  run.data.DogBadopen = 4;
  run.gm->Free_HireOpen();
  run.scene.RunFor(0.5);
}
}  // namespace

TEST(UiManager_FreeHire, TheOfferOpensOnceWithItsFadeAndSwing) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.freeHire = true});
  Free_Assisten_Hire& offer = *run.offer;
  EXPECT_FALSE(offer.gameObject().activeSelf());
  OfferComesUp(run);
  EXPECT_TRUE(offer.gameObject().activeSelf());
  EXPECT_EQ(run.gm->Screen_ui, ScreenUi::Full);
  EXPECT_FLOAT_EQ(offer.canvasgroup->alpha(), 1);
  EXPECT_TRUE(offer.Assisten->activeSelf());
  EXPECT_EQ(offer.animator->CurrentStateName(), "WalkN");
  EXPECT_TRUE(offer.Special_Tween.IsPlaying());
  EXPECT_FALSE(run.gm->Joy_object->activeSelf());
  // The stored marker records that the offer has been opened, so it is kept in the save and not
  // just in the scene.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_hireOpen), PrefKeys::kDone);
}

// Free_Hire goes from 0 to 1 on the tap and to kDone only when the advert was watched to the end.
// A skipped or unavailable advert leaves it at 1, with no assistant.
TEST(UiManager_FreeHire, WatchingTheAdvertHiresTheFirstAssistantFree) {
  struct Case {
    const char* name;
    AdvertOutcome outcome;
    bool hired;
  };
  for (const Case c :
       {Case{"watched", AdvertOutcome::Watched, true}, Case{"skipped", AdvertOutcome::Skipped, false},
        Case{"unavailable", AdvertOutcome::Unavailable, false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels({.money = 50, .freeHire = true});
    // Fixed before the tap, since the tap is what requests the advert.
    run.channel().SetOutcome(c.outcome);
    run.scene.RunFor(2.5);  // the channel's adverts have loaded
    OfferComesUp(run);
    run.offer->Free_Button_Click();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Update_Hire), PrefKeys::kUpdateHireShown)
        << "the upgrade table shows";
    // Half a second covers the panel's fade-out. The offer closes and the joystick returns
    // whatever the advert's outcome.
    run.scene.RunFor(0.5);
    EXPECT_FALSE(run.offer->gameObject().activeSelf());
    EXPECT_TRUE(run.gm->Joy_object->activeSelf());
    EXPECT_EQ(run.gm->Screen_ui, ScreenUi::Empty);
    // Long enough for the simulated advert to run and report back, so the checks below see the
    // final outcome.
    run.scene.RunFor(6.0);
    EXPECT_EQ(run.data.Is_AssistenHire, c.hired);
    EXPECT_EQ(run.data.Money, 50) << "never charged";
    EXPECT_EQ(run.ui->Assisten1_Player->activeSelf(), c.hired);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), c.hired ? PrefKeys::kDone : 1);
    // Not offered again: a second tap asks for nothing.
    run.offer->Free_Button_Click();
    // The marker must be the same as before the second tap: neither pushed back to 1 after a
    // finished hire nor moved on after a failed one.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), c.hired ? PrefKeys::kDone : 1);
  }
}

TEST(UiManager_FreeHire, DecliningShowsTheUpgradeTableInstead) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.freeHire = true});
  OfferComesUp(run);
  run.offer->Close_Ui();
  run.offer->Close_Ui();  // a second tap while it fades
  run.scene.RunFor(0.4);
  EXPECT_FALSE(run.offer->gameObject().activeSelf());
  // IsActive, not IsPlaying: the swing has to be ended, not merely paused, once its panel is
  // hidden.
  EXPECT_FALSE(run.offer->Special_Tween.IsActive());
  EXPECT_TRUE(run.gm->Cam_upgrade->activeSelf()) << "the upgrade-table showcase runs";
  run.scene.RunFor(1.0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Update_Hire), PrefKeys::kUpdateHireShown);
  const std::vector<std::string> sounds = run.Sounds();
  // Counting the sound exposes a repeated showcase: had the second Close_Ui started it again, the
  // pop-up would be heard twice.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(ShopSounds::kBedBought)), 1)
      << "the table pops up once";
  // Still 0, where a tap on the free button would have made it 1: declining asks for no advert.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), 0);
  EXPECT_FALSE(run.data.Is_AssistenHire);
}

// With the real assistant on the slot: the hire puts it to work, the upgrades reach it.
TEST(UiManager_Hire, AHiredAssistantWalksInRegistersAndCarriesTheUpgrades) {
  TempDir dir;
  PanelsRun run(dir.path());
  AI_Player* feeder = nullptr;
  AiPlayerHandle* dispatcher = nullptr;
  // beforeStart runs once the objects exist but ahead of their start hooks, so the dispatcher and
  // the assistant are fully set up when those hooks run.
  run.StartPanels({.money = 100000, .beforeStart = [&](PanelsRun& r) {
                     dispatcher = &r.scene.CreateObject("AiPlayerHandle").AddComponent<AiPlayerHandle>();
                     // A pointer to the HUD's field, so the dispatcher follows later map changes
                     // without being told.
                     dispatcher->Current_Map = &r.ui->Current_Map;
                     feeder = &r.ui->Assisten2_Player->AddComponent<AI_Player>();
                     feeder->getType = ItemGetType::Food;
                     feeder->Ai_playerID = 2;
                   }});
  UiManager& ui = *run.ui;
  // Bought before the hire, while the assistant object is still inactive, so the capacity has to
  // reach it when it comes to work. Two purchases account for the + 4 checked at the end, 2
  // apiece.
  ui.AssistantIncStackCapecityInc_Click();
  ui.AssistantIncStackCapecityInc_Click();
  ui.Hire_Assisten2_Click();
  EXPECT_TRUE(feeder->isActiveAndEnabled());
  EXPECT_TRUE(run.gm->Assesten_HireCam->activeSelf());
  // The walk-in must finish before the assistant registers; the extra half second is slack.
  run.scene.RunFor(AI_Player::kWalkInSeconds + 0.5);
  // Registered: the hire camera hands back to the player, and the assistant carries the bought
  // stack capacity.
  EXPECT_FALSE(run.gm->Assesten_HireCam->activeSelf());
  EXPECT_TRUE(run.gm->Joy_object->activeSelf());
  // Stops the test here if nobody registered, because front() on an empty list is undefined.
  // Exactly one entry also rules out a double registration.
  ASSERT_EQ(dispatcher->Ai_player.size(), 1u);
  EXPECT_EQ(dispatcher->Ai_player.front(), feeder);
  EXPECT_EQ(feeder->Capacity, GameDataDefaults::BuiltIn().Assisten_PlayerCapacity + 4);
}

TEST(UiManager_FreeHire, ThroughTheAdvertRouter) {
  TempDir dir;
  PanelsRun run(dir.path());
  MaxADManager* router = nullptr;
  run.StartPanels({.money = 50, .freeHire = true, .beforeStart = [&router](PanelsRun& r) {
                     router = &r.scene.CreateObject("MaxADManager").AddComponent<MaxADManager>();
                     // The router knows nothing of the HUD; this hook is how a finished reward
                     // gets the hire tab redrawn. The pointer is copied into the lambda, so it
                     // does not depend on the callback's parameter.
                     router->Check_Hired = [ui = r.ui] { ui->Check_Hired(); };
                     // Sends the offer's advert request through the router in place of its own
                     // default route.
                     r.offer->ShowRewardedVideo = [router] { router->ShowRewardedVideo(); };
                   }});
  run.channel().SetOutcome(AdvertOutcome::Watched);
  run.scene.RunFor(2.5);
  OfferComesUp(run);
  run.offer->Free_Button_Click();
  // The same span as the direct case above: 0.5 s for the panel to close plus 6 s for the advert.
  run.scene.RunFor(6.5);
  EXPECT_TRUE(run.data.Is_AssistenHire);
  EXPECT_EQ(run.data.Money, 50);
  EXPECT_TRUE(run.ui->Assisten1_Player->activeSelf()) << "the router refreshed the hire tab";
  EXPECT_EQ(PanelsRun::LabelOf(run.ui->HireAssiStance), "已雇佣");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), PrefKeys::kDone);
}

// A hired slot does not look like a button to press: its face is gone and its word is green. The
// same button on the other map, where that slot is still open, is a button with a price again.
TEST(UiManager_Hire, HiredSlotsReadAsDoneNotAsButtons) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels({.money = 100000, .map = 1});
  UiManager& ui = *run.ui;
  auto face = [](Button* b) { return b->gameObject().GetComponent<Image>(); };
  auto label = [](Button* b) { return b->gameObject().GetComponentInChildren<Text>(true); };
  // The lambda returns null when the button has no Image, and later lines dereference its result.
  ASSERT_NE(face(ui.HireAssiStance), nullptr);
  // Taken before any hire, as the reference for the colour the label must return to on the other
  // map.
  const Color open = label(ui.HireAssiStance)->color();
  ui.Hire_Assisten_Click();
  ui.Check_Hired();
  ASSERT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "已雇佣");
  EXPECT_FALSE(face(ui.HireAssiStance)->enabled());
  const Color hired = label(ui.HireAssiStance)->color();
  // The margin of 0.2 asks for a clear green; white or grey, with equal channels, would fail.
  EXPECT_GT(hired.g, hired.r + 0.2f) << "green";
  EXPECT_TRUE(face(ui.HireAssiStance2)->enabled()) << "an open slot keeps its face";
  EXPECT_TRUE(face(ui.HireCasher)->enabled());
  ui.HireCasher_Click();
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireCasher), "已雇佣");
  EXPECT_FALSE(face(ui.HireCasher)->enabled()) << "the cashier too";

  // Because the button is shared, the hired look has to be undone as well as applied. Slot 1 is
  // unhired on map 2, so its price, its face and the original label colour must all come back.
  ui.Current_Map = 2;
  ui.Check_Hired();
  EXPECT_EQ(PanelsRun::LabelOf(ui.HireAssiStance), "$" + std::to_string(run.data.AssistenHire1_PrizeMedical));
  EXPECT_TRUE(face(ui.HireAssiStance)->enabled());
  const Color back = label(ui.HireAssiStance)->color();
  EXPECT_FLOAT_EQ(back.r, open.r);
  EXPECT_FLOAT_EQ(back.g, open.g);
  EXPECT_FLOAT_EQ(back.b, open.b);
}
