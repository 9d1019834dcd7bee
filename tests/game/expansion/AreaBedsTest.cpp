// Areas and zones with real bed stations: a bed bought through its own payment reaches its area
// and its zone through the customer layer's hooks, and the area reads the beds' bought state from
// the stations themselves.
#include <gtest/gtest.h>

#include "game/expansion/Area_Manager.h"
#include "game/expansion/Room_Buy.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

namespace {
using customers_test::CustomerRun;

// Builds small areas and a zone around real beds, buys the beds one at a time and checks what each
// purchase opens. A bed reaches its area through AreaManager or its zone through Room, so those
// links must be set before it is bought. The area also needs the bed in Bad_List, and its
// Next_Area link leads to the area it opens. Each test lets the scene run before the first
// purchase.
Area_Manager& MakeArea(Scene& s, const char* name, int id) {
  GameObject& o = s.CreateObject(name);
  auto& area = o.AddComponent<Area_Manager>();
  area.Area_ID = id;
  area.Extan_Area = &s.CreateObject(std::string(name) + ".barrier");
  area.Bad = &s.CreateObject(std::string(name) + ".beds");
  return area;
}

// Sets the amount paid to the full price, so that a single Prize_Minus call completes the
// purchase. The tests give the record enough money beforehand.
void Buy(DogBad_Data& bed) {
  bed.price = bed.Bad_Prize;
  bed.Prize_Minus();
}
}  // namespace

TEST(AreaBeds, BuyingAreaBedsOpensTheNextAreaAndRevealsTheNextBed) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  Scene& s = run.core.scene;
  Area_Manager& first = MakeArea(s, "Area1", 1);
  Area_Manager& second = MakeArea(s, "Area2", 2);
  first.Next_Area = &second;
  second.previes_Area = &first;
  // Beds 3 and 4 belong to area 1 and are listed in the order they are offered: 3 is shown first
  // and 4 stays hidden until 3 is bought.
  for (int id : {3, 4}) {
    DogBad_Data& bed = run.AddBed(1, id, {100, 0, 60.0f * static_cast<float>(id)}, 100);
    bed.AreaManager = &first.gameObject();
    first.Bad_List.push_back(&bed.gameObject());
  }
  DogBad_Data& later = run.AddBed(1, 5, {200, 0, 0}, 100);
  later.AreaManager = &second.gameObject();
  second.Bad_List.push_back(&later.gameObject());
  run.core.data.Money = 1000;
  s.RunFor(2);
  // An active barrier means the area is still closed; it has to stay up until both beds of area 1
  // are bought.
  EXPECT_TRUE(second.Extan_Area->activeSelf());
  EXPECT_TRUE(first.Bad_List[0]->activeSelf());
  EXPECT_FALSE(first.Bad_List[1]->activeSelf()) << "one unbought bed offered at a time";

  Buy(*run.beds[0]);
  ASSERT_TRUE(run.beds[0]->Is_Buy);
  EXPECT_TRUE(first.Bad_List[1]->activeSelf()) << "the bed's purchase reveals the next one";
  EXPECT_TRUE(second.Extan_Area->activeSelf());

  Buy(*run.beds[1]);
  EXPECT_FALSE(second.Extan_Area->activeSelf()) << "the last bed of area 1 opens area 2";
  EXPECT_TRUE(second.Bad->activeSelf());
  // Area 1 has no unbought bed left and gives 0, while area 2 still has bed 5 to sell and gives 1.
  EXPECT_EQ(first.LockBad_check(), 0);
  EXPECT_EQ(second.LockBad_check(), 1);
}

TEST(AreaBeds, BedPurchaseReChecksItsZone) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  Scene& s = run.core.scene;
  GameObject& zoneObj = s.CreateObject("Room_Buy");
  auto& zone = zoneObj.AddComponent<Room_Buy>();
  zone.MapNo = 2;
  zone.Prize = 0;  // bought
  GameObject& table2 = s.CreateObject("OpenTable2");
  // Both tables start hidden, so finding one active later shows that a bed purchase made the zone
  // reveal it.
  table2.SetActive(false);
  zone.OpenTable2 = &table2;
  GameObject& upgrade = s.CreateObject("Upgrade_table");
  upgrade.SetActive(false);
  zone.Upgrade_table = &upgrade;
  std::vector<DogBad_Data*> beds;
  for (int id = 1; id <= 6; ++id) {
    DogBad_Data& bed = run.AddBed(2, id, {100, 0, 30.0f * static_cast<float>(id)}, 100);
    bed.Room = &zoneObj;
    beds.push_back(&bed);
  }
  run.core.data.Money = 10000;
  s.RunFor(1);
  // Stops one short of the first threshold: four beds reveal nothing, the fifth only the upgrade
  // table and the sixth the second table.
  for (int k = 0; k < 4; ++k) Buy(*beds[k]);
  EXPECT_FALSE(upgrade.activeSelf());
  Buy(*beds[4]);
  EXPECT_TRUE(upgrade.activeSelf()) << "map 2's fifth bed shows the zone's upgrade table";
  EXPECT_FALSE(table2.activeSelf());
  Buy(*beds[5]);
  EXPECT_TRUE(table2.activeSelf()) << "the sixth map-2 bed shows the second table";
}
