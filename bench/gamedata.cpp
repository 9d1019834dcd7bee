// Cost of saving the game-data record: every coin added or taken ends in one SaveData, so it has
// to stay far below a tick. Run from a Release build: build/release/bench/bench_gamedata.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"

namespace {

// A record as it looks mid-game: money in the thousands, a few hires, partly paid levels.
GameData MidGameRecord() {
  GameData d = GameDataDefaults::BuiltIn();
  d.isGameInstallFirstTime = false;
  d.IS_Demo = true;
  d.Money = 48213;
  d.DogBadopen = 11;
  d.OpneTable = 2;
  d.Is_AssistenHire = d.Is_AssistenHire2 = true;
  d.AiAssistan_WaitTime1 = 1.9f;
  d.Worker1[3] = 277;
  return d;
}

// SaveData as the game calls it: serialise the whole record and replace the stored text.
void BM_SaveData(benchmark::State& state) {
  Log::SetLevel(LogLevel::Warning);
  Scene scene;
  GameData data = MidGameRecord();
  SaveAndLoad* save = nullptr;
  {
    auto batch = scene.Batch();  // the record is handed in before the store wakes
    save = &scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
    save->gameData = &data;
  }
  for (auto _ : state) {
    data.Money += 1;  // what a money change does before it saves
    save->SaveData();
  }
  benchmark::DoNotOptimize(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid).size());
}
BENCHMARK(BM_SaveData);

void BM_ToJson(benchmark::State& state) {
  GameData data = MidGameRecord();
  for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
BENCHMARK(BM_ToJson);

// Start-up read of the stored record.
void BM_FromJson(benchmark::State& state) {
  const std::string text = MidGameRecord().ToJson();
  GameData data = GameDataDefaults::BuiltIn();
  for (auto _ : state) benchmark::DoNotOptimize(data.FromJson(text));
}
BENCHMARK(BM_FromJson);

}  // namespace

BENCHMARK_MAIN();
