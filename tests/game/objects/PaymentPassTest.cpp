// How a remaining price splits into notes, for the counters' and the upgrade stations' tables and
// the beds' and tubs' table of fives: the tier edges, the short remainder paid by one note of its
// whole value, and nothing for a price already paid.
#include <gtest/gtest.h>

#include "game/expansion/Workerupdate.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/PaymentPass.h"

namespace {
struct PlanCase {
  const char* table;
  int price;
  int count;
  int value;
};

NoteTable TableNamed(const std::string& name) {
  if (name == "counter") return Counter_Object().Note_Tiers;
  if (name == "station") return Workerupdate().Note_Tiers;
  return PaymentPass::FivesTable();  // the beds' and tubs'
}
}  // namespace

TEST(PaymentPass, PlansFollowTheStationTiers) {
  const PlanCase cases[] = {
      {"counter", 155, 15, 10}, {"counter", 199, 19, 10},  {"counter", 200, 10, 20},
      {"counter", 500, 25, 20}, {"counter", 501, 10, 50},  {"counter", 1000, 20, 50},
      {"counter", 20, 2, 10},   {"counter", 19, 1, 19},    {"counter", 5, 1, 5},
      {"counter", 1, 1, 1},     {"counter", 0, 0, 0},      {"counter", -30, 0, 0},
      {"station", 99, 9, 10},   {"station", 100, 5, 20},   {"station", 300, 15, 20},
      {"station", 400, 20, 20}, {"station", 401, 40, 10},  {"station", 450, 45, 10},
      {"station", 500, 50, 10}, {"station", 1000, 20, 50}, {"station", 15, 1, 15},
      {"bed", 100, 20, 5},      {"bed", 300, 12, 25},      {"bed", 4, 1, 4},
      {"bed", 600, 12, 50},
  };
  for (const PlanCase& c : cases) {
    const NotePlan plan = PaymentPass::Plan(c.price, TableNamed(c.table));
    EXPECT_EQ(plan.count, c.count) << c.table << " " << c.price;
    EXPECT_EQ(plan.value, c.value) << c.table << " " << c.price;
    EXPECT_LE(plan.count * plan.value, std::max(c.price, 0)) << "a pass never asks for more than is left";
  }
}

TEST(PaymentPass, WithoutAManagerNothingIsChargedOrSent) {
  EXPECT_EQ(PaymentPass::ChargeNote(10), 0);
  EXPECT_EQ(PaymentPass::PlayerMoney(), 0);
  EXPECT_TRUE(PaymentPass::NotePool().empty());
}
