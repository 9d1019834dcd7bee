// The stored game record as bytes under "TuftwickAndroid", started on the way the shop starts: the
// save store loads and repairs it, its start branch runs, the repaired record is saved as the first
// money change would save it, and the game starts again on what it wrote.
// Rules: load, save, load gives the same text; the repaired record is playable, the second start
// changes nothing and repairs nothing, and an unreadable text is kept aside on both starts rather
// than lost.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/store/StoreSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The keys a start reads or leaves behind; a restart hands them to the next store.
struct Kept {
  std::optional<std::string> record;
  std::optional<std::string> unreadable;
};

Kept Take(const PreferenceStore& store) {
  Kept k;
  if (store.HasKey(PrefKeys::TuftwickAndroid)) k.record = store.GetString(PrefKeys::TuftwickAndroid);
  if (store.HasKey(PrefKeys::TuftwickAndroid_unreadable))
    k.unreadable = store.GetString(PrefKeys::TuftwickAndroid_unreadable);
  return k;
}

struct Start {
  GameData data = GameDataDefaults::BuiltIn();
  Kept after;
  int repairs = 0;  // warnings and errors the load logged
};

// One start of the shop's save store on `before`, then the save of the first money change.
Start StartOn(const Kept& before) {
  Start s;
  Scene scene(7);
  PreferenceStore& store = scene.System<StoreSystem>().store();
  if (before.record) store.SetString(PrefKeys::TuftwickAndroid, *before.record);
  if (before.unreadable) store.SetString(PrefKeys::TuftwickAndroid_unreadable, *before.unreadable);
  SaveAndLoad* save = nullptr;
  Log::SetSink([&s](LogLevel level, std::string_view) { s.repairs += level >= LogLevel::Warning; });
  {
    // Closing the batch awakes the store, which loads the record.
    auto batch = scene.Batch();
    save = &scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
    save->gameData = &s.data;
  }
  Log::SetSink([](LogLevel, std::string_view) {});
  scene.Tick();
  save->SaveData();
  s.after = Take(store);
  scene.Quit();
  return s;
}

void CheckPlayable(const GameData& d) {
  FUZZ_CHECK(d.Money >= 0, "money owed");
  for (int v : {d.Capacity, d.DogCapacity, d.Assisten_PlayerCapacity, d.Assisten_MedicalPlayerCapacity})
    FUZZ_CHECK(v >= 1, "a capacity that holds nothing");
  for (int v : {d.PlayerSpeed, d.Dog_Speed, d.AiAssistan_Speed1, d.AiAssistan_Speed2, d.AiAssistan_Speed3,
                d.Assisten_PlayerSpeed, d.Assisten_MedicalPlayerSpeed})
    FUZZ_CHECK(v >= 1, "a speed that never moves");
  for (float w : {d.AiAssistan_WaitTime1, d.AiAssistan_WaitTime2, d.AiAssistan_WaitTime3})
    FUZZ_CHECK(std::isfinite(w) && w >= 0, "a wait time that is negative or not a number");
  for (PriceList list :
       {PriceList::PlayerUpgrade_Cost, PriceList::Worker1, PriceList::Worker2, PriceList::Worker3,
        PriceList::DogUpGradePrice, PriceList::Assisten_Speed_upgrade, PriceList::Player_Stack_upgrade,
        PriceList::Assisten_Stack_upgrade, PriceList::ExtraMoney_upgrade})
    FUZZ_CHECK(d.Prices(list).size() >= GameDataDefaults::Prices(list).size(), "a price list too short");
  FUZZ_CHECK(d.ExtraMony == GameDataDefaults::kStartExtraMony, "a start that kept bought extra income");
  FUZZ_CHECK(!d.isGameInstallFirstTime, "a start that still thinks it is the first");
}

// A record past the tutorial keeps its progress: the money it holds, when the game can use it, is
// the money the start shows (read here independently of the game's reader).
void CheckProgressKept(const std::string& text, const GameData& d) {
  const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return;
  const auto flag = [&](const char* name) {
    return j.contains(name) && j[name].is_boolean() && j[name].get<bool>();
  };
  const auto notFirst = j.find("isGameInstallFirstTime");
  if (!flag("IS_Demo") || notFirst == j.end() || !notFirst->is_boolean() || notFirst->get<bool>()) return;
  const auto money = j.find("Money");
  if (money == j.end() || !money->is_number_integer()) return;
  const bool usable = money->is_number_unsigned()
                          ? money->get<std::uint64_t>() <= INT_MAX
                          : money->get<std::int64_t>() >= 0 && money->get<std::int64_t>() <= INT_MAX;
  if (!usable) return;
  FUZZ_CHECK(d.Money == money->get<int>(), "usable money lost at start");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::QuietLog();
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  // The reader alone, on the record the game reads into: whatever it made of the text, saving that
  // and reading it back gives the same text, with nothing left to repair.
  GameData probe = GameDataDefaults::BuiltIn();
  const bool unreadable = probe.FromJson(text) == GameDataReadResult::Unreadable;
  const std::string saved = probe.ToJson();
  GameData back = GameDataDefaults::BuiltIn();
  FUZZ_CHECK(back.FromJson(saved) == GameDataReadResult::Read, "the saved record does not read back cleanly");
  FUZZ_CHECK(back.ToJson() == saved, "load, save, load gave a different text");

  const Start first = StartOn(Kept{text, std::nullopt});
  CheckPlayable(first.data);
  CheckProgressKept(text, first.data);
  FUZZ_CHECK(first.after.record.has_value(), "no record stored after a start");
  if (unreadable) FUZZ_CHECK(first.after.unreadable == text, "an unreadable record was not kept aside");

  const Start second = StartOn(first.after);
  CheckPlayable(second.data);
  FUZZ_CHECK(second.repairs == 0, "the record the game wrote needed repair on the next start");
  FUZZ_CHECK(second.after.record == first.after.record, "the second start changed the saved record");
  FUZZ_CHECK(second.after.unreadable == first.after.unreadable,
             "the second start lost the record kept aside");
  return 0;
}
