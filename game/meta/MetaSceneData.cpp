// Reading the missions and tutorial sections. Each is all or nothing: a single bad mission would
// shift the indices the mission chain's skip rule relies on, so a broken list stops the start
// rather than being patched.
#include "game/meta/MetaSceneData.h"

#include "game/core/ShopData.h"

namespace {

struct EventName {
  DemoEvent event;
  std::string_view name;
};
constexpr EventName kEventNames[] = {
    {DemoEvent::PetTaken, "PetTaken"},
    {DemoEvent::PetOnBed, "PetOnBed"},
    {DemoEvent::OwnerPaid, "OwnerPaid"},
    {DemoEvent::ItemTaken, "ItemTaken"},
    {DemoEvent::GiftCashCollected, "GiftCashCollected"},
    {DemoEvent::TableBought, "TableBought"},
    {DemoEvent::BedBought, "BedBought"},
    {DemoEvent::Any, "Any"},
};

// Counts and rewards are coins or events a player can reach; beyond this a typo, not a mission.
constexpr int kMostCount = 1'000'000'000;

std::vector<TargetData> ReadMissions(const ShopNode& section) {
  std::vector<TargetData> out;
  for (const ShopNode& m : section.Items(1)) {
    m.RequireObject();
    TargetData t;
    t.Item_ID = m["Item_ID"].Int(TargetKind::First, TargetKind::Last);
    t.TargetStringList = m["TargetStringList"].String(/*allowEmpty=*/false);
    t.TargetCount = m["TargetCount"].Int(1, kMostCount);
    t.RewaredMoney = m["RewaredMoney"].Int(0, kMostCount);
    out.push_back(std::move(t));
  }
  return out;
}

DemoTexts ReadTutorial(const ShopNode& section) {
  section.RequireObject();
  DemoTexts out;
  out.First_String = section["First_String"].String();
  out.Second_String = section["Second_String"].String();
  out.Waiting_Text = section["Waiting_Text"].String();
  out.DelayTime = section["DelayTime"].Float(0.001f, 10.0f);
  out.Check_Dis = section["Check_Dis"].Float(0.0f, 100000.0f);
  for (const ShopNode& s : section["steps"].Items(1)) {
    s.RequireObject();
    DemoStepData step;
    step.target = s["target"].String(/*allowEmpty=*/false);
    const ShopNode event = s["event"];
    if (!DemoEventFromName(event.String(), step.event)) event.Fail("is no event the stations report");
    out.steps.push_back(std::move(step));
  }
  return out;
}

}  // namespace

bool DemoEventFromName(std::string_view name, DemoEvent& out) {
  for (const auto& e : kEventNames)
    if (e.name == name) {
      out = e.event;
      return true;
    }
  return false;
}

std::string_view DemoEventName(DemoEvent e) {
  for (const auto& n : kEventNames)
    if (n.event == e) return n.name;
  return "Unknown";
}

MetaSceneData MetaSceneData::Read(const ShopData& data) {
  MetaSceneData d;
  d.missions = ReadMissions(data.Section("missions"));
  d.tutorial = ReadTutorial(data.Section("tutorial"));
  return d;
}

MetaSceneData MetaSceneData::Load() {
  return Read(*ShopData::Current());
}
