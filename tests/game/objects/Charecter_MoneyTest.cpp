// Money piles and gift cash: the notes fly into the player, the coins are added (piles directly,
// saved once at the end; gifts 9 per note through the manager), and the pile is gone afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
// -1 while no record has been saved yet.
int StoredMoney() {
  if (PlayerPrefs::GetString(PrefKeys::TuftwickAndroid).empty()) return -1;
  // Reads the coins from the saved JSON record and not from run.data(), so the tests can tell
  // coins already added from coins already saved.
  return nlohmann::json::parse(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid))["Money"].get<int>();
}
}  // namespace

TEST(CharecterMoney, WalkingOverAPileCollectsEveryNoteAfterItsLayOut) {
  struct Case {
    bool vip;
    int coinPrize;
  };
  // A VIP pile pays out its Gold notes and an ordinary one its Money notes, with the other list
  // hidden. The ordinary case ends at 10 + 4 * 5 = 30 coins.
  for (const Case& k : {Case{false, 5}, Case{true, 7}}) {
    TempDir dir;
    SupplyRun run(dir.path());
    run.data().Money = 10;
    Charecter_Money* pile = nullptr;
    run.Start([&](SupplyRun& r) { pile = &r.Pile({0, 0, 0}, 4, 2); });
    std::vector<int> reported;
    run.gm().Hooks.Target_ID = [] { return 3; };
    // Only the number of reports is checked later, one per note, and not the kind that is passed.
    run.gm().Hooks.Set_Target_Data = [&](int kind) { reported.push_back(kind); };
    // Both fields are set before the pile is activated, since activation starts the lay-out with
    // the list that Is_Vip chooses.
    pile->Is_Vip = k.vip;
    pile->CoinPrize = k.coinPrize;
    pile->gameObject().SetActive(true);  // dropped right under the player
    EXPECT_TRUE(pile->IS_Call) << "busy while laying out";
    run.scene().RunFor(0.05);
    EXPECT_EQ(run.data().Money, 10) << "stepping on it during the lay-out does nothing";

    const auto& notes = k.vip ? pile->Gold : pile->Money;
    const auto& unused = k.vip ? pile->Money : pile->Gold;
    run.scene().RunFor(0.1);  // laid out; the next stay starts the collection
    for (Transform* n : unused) EXPECT_FALSE(n->gameObject().activeSelf());
    const int n = static_cast<int>(notes.size());
    // The notes are collected at 0.1 s each, so the wait grows with the size of the list.
    run.scene().RunFor(0.1 * n + 0.05);
    EXPECT_EQ(run.data().Money, 10 + n * k.coinPrize);
    EXPECT_EQ(StoredMoney(), 10 + n * k.coinPrize) << "saved once at the end";
    EXPECT_FALSE(pile->gameObject().activeSelf()) << "free in the pile pool again";
    EXPECT_EQ(static_cast<int>(reported.size()), n) << "a coin mission hears of every note";
  }
}

TEST(CharecterMoney, CoinsArriveNoteByNoteAndAreSavedOnlyAtTheEnd) {
  TempDir dir;
  SupplyRun run(dir.path());
  Charecter_Money* pile = nullptr;
  run.Start([&](SupplyRun& r) { pile = &r.Pile({0, 0, 0}, 5); });
  pile->CoinPrize = 3;
  pile->gameObject().SetActive(true);
  // Early enough that some but not all of the five notes have paid. The bounds below accept any
  // such part of 5 * 3 = 15 without fixing the exact number.
  run.scene().RunFor(0.15);
  const int partial = run.data().Money;
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 15);
  EXPECT_EQ(StoredMoney(), -1) << "nothing saved mid-collection";
  run.scene().RunFor(1.0);
  EXPECT_EQ(run.data().Money, 15);
  EXPECT_EQ(StoredMoney(), 15);
}

TEST(GiftCash, TheGiftFliesInAtNineCoinsANoteAndIsGoneForGood) {
  TempDir dir;
  SupplyRun run(dir.path());
  Gift_Cash* gift = nullptr;
  run.Start([&](SupplyRun& r) { gift = &r.Gift({0, 0, 150}, 4); });
  const float arrowY = gift->Arrow->LocalPosition().y;
  run.scene().RunFor(0.2);
  EXPECT_GT(gift->Arrow->LocalPosition().y, arrowY) << "the arrow bobs";

  run.Put({0, 0, 150});
  run.scene().Tick();
  EXPECT_TRUE(gift->IS_Move);
  // The gift's own notes are switched off and notes from the manager's Money_List fly in their
  // place, matched by index.
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(gift->Money[k]->gameObject().activeSelf());
    EXPECT_TRUE(run.gm().Money_List[k]->activeSelf()) << "pool note " << k << " stands in";
  }
  // No note has landed after 0.45 s. A further 0.4 s brings in all four, 4 * 9 = 36.
  run.scene().RunFor(0.45);
  EXPECT_EQ(run.data().Money, 0);
  run.scene().RunFor(0.4);
  EXPECT_EQ(run.data().Money, 36);
  EXPECT_FALSE(gift->gameObject().activeSelf());
  run.scene().RunFor(0.6);
  // The pool notes are released later than the gift disappears, so this check needs its own wait.
  EXPECT_EQ(run.ActiveNotes(), 0) << "the borrowed notes are free again";
  // Leaving and coming back makes the player enter the spot afresh; merely standing there would
  // not prove that the gift is used up.
  run.Put({0, 0, 0});
  run.scene().RunFor(0.2);
  run.Put({0, 0, 150});
  run.scene().RunFor(1.0);
  EXPECT_EQ(run.data().Money, 36) << "collected once";
}
