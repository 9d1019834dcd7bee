// Supply counters: the payment pass note by note (tiers, short purses, the short-remainder note),
// the remaining price stored after every note and restored on a restart, the purchase steps once
// only, and the pick-up pass onto the player's stack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/core/PrefKeys.h"
#include "game/meta/DemoGame.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
constexpr Vector3 kCounterAt{0, 0, 200};

// One row ties purse, price and notes together. Usually left is price - notes * noteValue, as in
// 155 - 15 * 10 = 5, and moneyLeft drops by the same amount. A purse that runs short pays only
// what it holds.
struct PassCase {
  const char* name;
  int price;
  int money;
  int notes;      // notes sent by one pass
  int noteValue;  // the pass's note value
  int left;       // remaining price once every note has landed
  int moneyLeft;
};

// Standing still on the counter through one whole pass, then stepping off.
void OnePass(SupplyRun& run, CounterParts& c, int* notesSent) {
  // NotesSent is a running total, so one pass is measured as the difference.
  const int before = run.NotesSent();
  run.Put(kCounterAt);
  run.scene().RunFor(12);  // a pass walks the whole pool: at most 9 s, plus the last flight
  // Stepping off ends the pass, so a second call to OnePass enters the zone again and starts a new
  // one.
  run.Put({-400, 0, -400});
  run.scene().RunFor(0.1);
  (void)c;
  *notesSent = run.NotesSent() - before;
}

class CounterPayment : public ::testing::TestWithParam<PassCase> {};
}  // namespace

TEST_P(CounterPayment, OnePassSendsTheTierNotesAndChargesThemOnLanding) {
  const PassCase& p = GetParam();
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = p.money;
  CounterParts* c = nullptr;
  // The counter is built inside Start's callback, so it is in place when the scene begins and
  // takes up its price then.
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, p.price); });
  int sent = 0;
  OnePass(run, *c, &sent);
  EXPECT_EQ(sent, p.notes);
  // The two names are easy to mix up: price is the value of one note in this pass, while Prize is
  // what remains to be paid.
  EXPECT_EQ(c->counter->price, p.noteValue);
  EXPECT_EQ(c->counter->Prize, p.left);
  EXPECT_EQ(run.data().Money, p.moneyLeft);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AssitancePrize(1, 1)), p.left) << "stored after the notes";
  EXPECT_EQ(c->priceText->text(), "$" + std::to_string(p.left));
  EXPECT_EQ(c->counter->IsBought(), p.left <= 0);
}

// The note value follows the price: 10 at 155, 20 at 200 and 300, 50 at 600, and the price itself
// at 15 and 5. With 35 coins three notes of 20 fly, yet the price falls by 35 and not 60, since
// the purse holds no more. Nine coins are less than one note of 10, so none leaves.
INSTANTIATE_TEST_SUITE_P(Tiers, CounterPayment,
                         ::testing::Values(PassCase{"price155_rich", 155, 1000, 15, 10, 5, 850},
                                           PassCase{"price300_35coins", 300, 35, 3, 20, 265, 0},
                                           PassCase{"price200_tier20", 200, 1000, 10, 20, 0, 800},
                                           PassCase{"price600_tier50", 600, 1000, 12, 50, 0, 400},
                                           PassCase{"price15_oneNote", 15, 100, 1, 15, 0, 85},
                                           PassCase{"price5_oneNote", 5, 100, 1, 5, 0, 95},
                                           PassCase{"price50_9coins", 50, 9, 0, 10, 50, 9},
                                           PassCase{"noMoney", 150, 0, 0, 10, 150, 0}),
                         [](const ::testing::TestParamInfo<PassCase>& p) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must differ within the suite.
                           return std::string(p.param.name);
                         });

TEST(CounterObject, AShortRemainderIsPaidByOneNoteAndEveryNoteIsStoredAcrossARestart) {
  TempDir dir;
  {
    SupplyRun run(dir.path());
    run.data().Money = 1000;
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 155); });
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AssitancePrize(1, 1)), 155) << "the scene price on the first run";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BuyFirst(1, 1)), 123);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Assistance_LvL(1, 1)), 1);
    run.Put(kCounterAt);
    // Notes leave 0.1 s apart and land 1 s later; each landing stores the new remaining price.
    run.scene().RunFor(1.05);
    const int firstLanded = PlayerPrefs::GetInt(PrefKeys::AssitancePrize(1, 1));
    EXPECT_EQ(firstLanded, 145);
    run.scene().RunFor(0.1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AssitancePrize(1, 1)), 135);
    run.Put({-400, 0, -400});  // walk off mid-pass; the notes in flight still pay
    // Longer than the one-second flight, so every note that had left has landed before the stored
    // and live prices are compared.
    run.scene().RunFor(1.5);
    EXPECT_EQ(c->counter->Prize, PlayerPrefs::GetInt(PrefKeys::AssitancePrize(1, 1)));
    // More than the final remainder of 5 must be left, so that the second run still has full notes
    // to pay before the short one.
    EXPECT_GT(c->counter->Prize, 5);
  }
  {
    SupplyRun run(dir.path());
    CounterParts* c = nullptr;
    // The same scene price of 155 is passed again, but the stored remainder takes precedence over
    // it.
    run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 155); });
    const int resumed = c->counter->Prize;
    EXPECT_LT(resumed, 155) << "a partly paid counter resumes at its remaining price";
    EXPECT_EQ(c->priceText->text(), "$" + std::to_string(resumed));
    EXPECT_FALSE(c->counter->Table->activeSelf());
    // Pay it off pass by pass: the last remainder (5) goes as one note of 5.
    for (int pass = 0; pass < 4 && !c->counter->IsBought(); ++pass) {
      int sent = 0;
      OnePass(run, *c, &sent);
    }
    EXPECT_EQ(c->counter->Prize, 0) << "never below 0";
    // The purse is carried over from the first run, so 845 proves that the two runs together
    // charged the price exactly once.
    EXPECT_EQ(run.data().Money, 1000 - 155);
  }
}

TEST(CounterObject, BuyingShowsTheTableAndAssistantOnceAndARestartKeepsItQuiet) {
  TempDir dir;
  std::vector<int> reported;
  {
    SupplyRun run(dir.path());
    run.data().Money = 500;
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) {
      c = &r.Counter(kCounterAt, 1, 100);
      // The hook is set inside the callback so that it also hears reports made while the scene
      // starts. The second run relies on this to show that a restored purchase is not reported
      // again.
      r.gm().Hooks.Set_Target_Data = [&](int kind) { reported.push_back(kind); };
    });
    EXPECT_FALSE(c->counter->Assisten->gameObject().activeSelf());
    EXPECT_FALSE(c->counter->Box_Trriget->enabled());
    EXPECT_TRUE(c->counter->Prize_Tag->activeSelf());
    int sent = 0;
    OnePass(run, *c, &sent);
    EXPECT_EQ(sent, 10);
    ASSERT_TRUE(c->counter->IsBought());
    // Ten notes landed, but the purchase is reported a single time, with kind 5.
    EXPECT_EQ(reported, std::vector<int>{5});
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Opne_counter(1, 1)), 123);
    EXPECT_EQ(run.data().OpneTable, 1);
    EXPECT_FALSE(c->counter->Prize_Tag->activeSelf());
    EXPECT_TRUE(c->counter->Table->activeSelf());
    EXPECT_EQ(c->counter->Table->transform().LocalScale(), Vector3::One());
    EXPECT_TRUE(c->counter->Assisten->gameObject().activeSelf());
    EXPECT_TRUE(c->counter->Lvl_Object->activeSelf());
    EXPECT_FALSE(c->station->Is_First) << "the buyer still standing there does not pay for a level";
    EXPECT_TRUE(c->counter->Box_Trriget->enabled() && c->counter->Box_Trriget->isTrigger());
    // Reads the saved record, because run.data() alone would not show that the purchase survives a
    // restart.
    const auto stored = nlohmann::json::parse(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid));
    EXPECT_EQ(stored["OpneTable"], 1);
  }
  // Both runs append to the same vector, so it must be emptied before the second one is judged.
  reported.clear();
  {
    SupplyRun run(dir.path());
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) {
      c = &r.Counter(kCounterAt, 1, 100);
      r.gm().Hooks.Set_Target_Data = [&](int kind) { reported.push_back(kind); };
    });
    EXPECT_TRUE(c->counter->IsBought());
    EXPECT_TRUE(c->counter->Table->activeSelf());
    EXPECT_TRUE(c->counter->Assisten->gameObject().activeSelf());
    EXPECT_FALSE(c->counter->Prize_Tag->activeSelf());
    EXPECT_EQ(run.data().OpneTable, 1) << "not counted again";
    EXPECT_TRUE(reported.empty());
  }
}

TEST(CounterObject, StandingStillTakesReadyItemsOneByOneUntilTheStackIsFull) {
  TempDir dir;
  SupplyRun run(dir.path());
  CounterParts* c = nullptr;
  // With a price of 0 nothing is left to pay and the counter counts as bought, so standing on it
  // hands out items instead of sending notes.
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
  run.Stock(*c, 5);
  ASSERT_EQ(c->Ready(), 5);
  run.Put(kCounterAt);
  run.scene().RunFor(0.05);  // enter, then the first stay starts the pass
  EXPECT_EQ(run.stack->Item_list.size(), 1u);
  run.scene().RunFor(0.2);
  EXPECT_EQ(run.stack->Item_list.size(), 2u) << "0.2 s per item";
  run.scene().RunFor(1.0);
  EXPECT_EQ(run.stack->Item_list.size(), 3u);
  // Capacity counts the free places that are left, so it falls to 0 as the third item arrives. Of
  // the five items two stay behind.
  EXPECT_EQ(run.stack->Capacity, 0);
  EXPECT_EQ(c->Ready(), 2) << "no room: the rest stay on the counter";
  EXPECT_EQ(run.stack->Item_list[0], &c->items[0]->gameObject()) << "slots in list order";
  EXPECT_EQ(run.stack->Item_list[0]->transform().Parent(), &run.mover->Player_Dish->transform());
}

TEST(CounterObject, WalkingEndsThePickUpPassAndNothingIsTakenWhileMoving) {
  TempDir dir;
  SupplyRun run(dir.path());
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
  run.Stock(*c, 6);
  // Room for all six items, so a full stack cannot be what ends the pass; only the walking can.
  run.stack->Capacity = 6;
  run.Put(kCounterAt);
  run.scene().RunFor(0.3);
  const std::size_t taken = run.stack->Item_list.size();
  ASSERT_GE(taken, 1u);
  run.joy->SetAxes(0, 0.01f);  // the slightest push counts as moving
  run.scene().RunFor(0.3);
  // One more item is tolerated, since a pass may already be on its way to the next hand-over when
  // the movement begins. After that the count must stand still.
  EXPECT_LE(run.stack->Item_list.size(), taken + 1);
  const std::size_t whileMoving = run.stack->Item_list.size();
  run.scene().RunFor(0.5);
  EXPECT_EQ(run.stack->Item_list.size(), whileMoving);
  EXPECT_TRUE(run.stack->Is_MoneyMove) << "left free, not cleared by leaving";
}

TEST(CounterObject, DuringTheTutorialOnlyTheTutorialCounterHandsOverOneItemPerPass) {
  TempDir dir;
  SupplyRun run(dir.path(), /*tutorialDone=*/false);
  CounterParts* other = nullptr;
  CounterParts* demo = nullptr;
  run.Start([&](SupplyRun& r) {
    other = &r.Counter(kCounterAt, 1, 0);
    demo = &r.Counter({0, 0, -200}, 2, 0);
    demo->counter->Is_Demo_Buy = true;
  });
  // IS_Demo reads the opposite of what one might expect: false means that the tutorial is still
  // running.
  ASSERT_FALSE(run.data().IS_Demo);
  run.Stock(*other, 3);
  run.Stock(*demo, 3);
  run.Put(kCounterAt);
  run.scene().RunFor(1.0);
  EXPECT_TRUE(run.stack->Item_list.empty());
  // The tutorial waits for an item: taking one ends its step.
  GameObject& tutorialObject = run.scene().CreateObject("Demo");
  tutorialObject.SetActive(false);  // only its step bookkeeping is used here
  DemoGame& tutorial = tutorialObject.AddComponent<DemoGame>();
  tutorial.Data = &run.data();
  tutorial.DemoObject = {&run.scene().CreateObject("marker1"), &run.scene().CreateObject("marker2")};
  // The step count starts at 1, so the first entry belongs to the current step. Taking an item
  // ends it and moves the count to 2.
  tutorial.Step_Event = {DemoEvent::ItemTaken, DemoEvent::Any};
  tutorial.MainDemo_Count = 1;
  tutorial.IS_Call = true;
  run.gm().Demo = &tutorial;
  run.Put({0, 0, -200});
  run.scene().RunFor(0.03);
  EXPECT_EQ(run.stack->Item_list.size(), 1u) << "one item per pass";
  EXPECT_EQ(tutorial.MainDemo_Count, 2) << "the step waiting for an item has ended";
  EXPECT_FALSE(tutorial.IS_Call);
  // Standing on, and nudged off and on again, the player still gets no second item while it
  // carries the first; once that one is used up the next is handed over.
  run.scene().RunFor(1.0);
  run.Put({0, 0, -190});
  run.scene().RunFor(0.1);
  run.Put({0, 0, -200});
  run.scene().RunFor(1.0);
  EXPECT_EQ(run.stack->Item_list.size(), 1u) << "one at a time in the tutorial";
  // Emptying the list stands for the first item being used up. The player has not moved, so the
  // next item comes without entering the zone again.
  run.stack->Item_list.clear();
  run.scene().RunFor(0.1);
  EXPECT_EQ(run.stack->Item_list.size(), 1u) << "the next one once the first is gone";
  run.gm().Demo = nullptr;
}

TEST(CounterObject, ActiveObjectShowsTheFirstHiddenSlotAndAFullCounterStaysFull) {
  TempDir dir;
  SupplyRun run(dir.path());
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0, FoodType::Food, 3); });
  c->items[0]->gameObject().SetActive(true);
  // One of three slots is already showing. This call lights the second, the next one the third,
  // and the last finds no hidden slot and changes nothing.
  c->counter->ActiveObject();
  EXPECT_TRUE(c->items[1]->gameObject().activeSelf()) << "first hidden in list order";
  EXPECT_FALSE(c->items[2]->gameObject().activeSelf());
  c->counter->ActiveObject();
  c->counter->ActiveObject();
  EXPECT_EQ(c->Ready(), 3);
}

namespace {
// An assistant as a counter sees it: a kind, free slots, and whether it walks.
struct FakeTaker : AiItemTaker {
  ItemGetType kind = ItemGetType::Food;
  int free = 2;
  bool moving = false;
  std::vector<GameObject*> taken;
  bool Ai_Moving() const override { return moving; }
  int FreeCapacity() const override { return free; }
  ItemGetType GetType() const override { return kind; }
  void Take_Item(GameObject& item) override {
    // Each item handed over must carry an Object_Disable, since the flag is set straight through
    // the returned pointer.
    item.GetComponent<Object_Disable>()->Is_playerItem = true;
    taken.push_back(&item);
    // The counter sees the room shrink through FreeCapacity, so with the default of 2 the taker is
    // full after two items.
    --free;
  }
};
}  // namespace

TEST(CounterObject, AnAssistantOfTheCountersKindTakesUntilFullAndAnotherKindTakesNothing) {
  TempDir dir;
  SupplyRun run(dir.path());
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
  run.Stock(*c, 4);

  FakeTaker milk;
  milk.kind = ItemGetType::Milk;
  // The routine is started by hand with the player's transform as the place, so the test needs no
  // assistant walking into the zone. This taker has two free places and still gets nothing, which
  // leaves its kind as the reason.
  c->counter->StartRoutine(c->counter->Give_ObjectAi(&run.player->transform(), &milk));
  run.scene().RunFor(1);
  EXPECT_TRUE(milk.taken.empty());
  EXPECT_EQ(c->Ready(), 4);

  FakeTaker food;
  food.moving = true;
  c->counter->StartRoutine(c->counter->Give_ObjectAi(&run.player->transform(), &food));
  run.scene().RunFor(0.5);
  EXPECT_TRUE(food.taken.empty()) << "waits until the assistant stands still";
  food.moving = false;
  run.scene().RunFor(0.05);
  EXPECT_EQ(food.taken.size(), 1u);
  run.scene().RunFor(0.25);
  EXPECT_EQ(food.taken.size(), 2u) << "0.2 s apart";
  run.scene().RunFor(1);
  EXPECT_EQ(food.taken.size(), 2u) << "dropped from the pass once full";
  EXPECT_EQ(c->Ready(), 2);
}

TEST(CounterObject, NotesLeaveOnlyWhileThePlayerStandsStill) {
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = 1000;
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 150); });
  const int before = run.NotesSent();
  run.Put(kCounterAt);
  run.scene().RunFor(0.35);
  const int standing = run.NotesSent();
  run.joy->SetAxes(0.05f, 0);  // still inside the zone for a few ticks, but moving
  // Longer than the 0.1 s between two notes, so at least one more would have left had the movement
  // not held it back.
  run.scene().RunFor(0.15);
  EXPECT_EQ(run.NotesSent(), standing) << "no note while moving";
  run.joy->SetAxes(0, 0);
  run.Put({-400, 0, -400});
  run.scene().RunFor(1.5);
  EXPECT_GT(standing, before);
  // Each landed note takes 10 off the price. If four had left by 0.35 s, for example, 150 - 40 =
  // 110 would remain.
  EXPECT_EQ(c->counter->Prize, 150 - 10 * (standing - before)) << "the notes already flying still pay";
}

// Owners and pets carry trigger bodies and may walk through a counter's zone while the player pays
// there; only the player stepping off ends its pass, so no second pass runs beside the first.
TEST(CounterObject, SomeoneWalkingThroughTheZoneStartsNoSecondPass) {
  // Index 0 holds the notes sent with nobody passing, index 1 those sent with the passer.
  int sent[2] = {0, 0};
  for (const bool walker : {false, true}) {
    TempDir dir;
    SupplyRun run(dir.path());
    run.data().Money = 1000;
    CounterParts* c = nullptr;
    // A price of 600 gives notes of 50 and a pass of twelve, long enough to still be under way
    // while the passer crosses.
    run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 600); });
    GameObject& passer = run.scene().CreateObject("Owner");
    passer.SetTag("Char");
    auto& body = passer.AddComponent<BoxCollider>();
    body.SetIsTrigger(true);
    body.SetSize({8, 20, 8});
    passer.AddComponent<Rigidbody>();
    passer.transform().SetPosition({-400, 0, 400});
    const int before = run.NotesSent();
    run.Put(kCounterAt);
    run.scene().RunFor(0.3);
    for (int step = 0; step < 3 && walker; ++step) {
      // The body is 8 wide and set 4 off the centre, so it overlaps the zone. Each round moves it
      // in and out again, giving three entries and three exits while the player stays put.
      passer.transform().SetPosition(kCounterAt + Vector3{4, 0, 0});
      run.scene().RunFor(0.1);
      passer.transform().SetPosition({-400, 0, 400});
      run.scene().RunFor(0.1);
    }
    // Evens out the time: 0.3 + 3 * 0.2 + 0.3 s with the passer and 0.3 + 0.9 s without, 1.2 s
    // both ways. Without this the two note counts could not be compared.
    run.scene().RunFor(walker ? 0.3 : 0.9);
    sent[walker ? 1 : 0] = run.NotesSent() - before;
    EXPECT_TRUE(c->counter->ISmove) << "the player still stands there";
  }
  EXPECT_GT(sent[0], 3);
  // A second pass running beside the first would send extra notes in the same time, and a pass cut
  // short by the passer's exit would send fewer.
  EXPECT_EQ(sent[1], sent[0]) << "notes sent with and without someone walking through";
}
