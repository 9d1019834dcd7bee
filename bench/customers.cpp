// What the customer loop costs per tick in a busy shop: 20 bought beds kept full, every pet served
// at once, so about 20 owners walk in, fetch and walk out with their pets at any moment while the
// reception keeps four points called and filled. Figures: time per tick, and owners and pets out.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

/// Keeps every bed busy: lays a pooled pet on each empty bed and serves every pet that asks.
class BusyShop {
 public:
  BusyShop() : run(dir.path()) {
    run.Start({.beds = 0, .player = false});
    run.core.data.DogBadopen = 3;
    run.core.data.OpneTable = 3;
    for (int i = 0; i < 20; ++i) {
      const Vector3 at{-150.0f + 75.0f * static_cast<float>(i % 5), 0,
                       -40.0f + 60.0f * static_cast<float>(i / 5)};
      run.AddBed(1, 10 + i, at, 0);
    }
    run.core.scene.RunFor(0.5);
  }

  void Tick() {
    for (DogBad_Data* bed : run.beds) {
      if (bed->current_state == CurrentState::Empty) Lay(*bed);
      if (bed->current_state == CurrentState::Food) bed->After_FoodGet();
    }
    run.core.scene.Tick();
  }

  TempDir dir;
  CustomerRun run;

 private:
  void Lay(DogBad_Data& bed) {
    // Pets beyond the first 30 of the pool: the reception's walkers stay out of the way.
    for (std::size_t i = 30; i < run.spawner->Puppy_Clone.size(); ++i) {
      GameObject* o = run.spawner->Puppy_Clone[i];
      if (o->activeSelf()) continue;
      o->SetActive(true);
      auto* pet = o->GetComponent<Dog_Handle>();
      pet->Map_No = 1;
      pet->Dogstats = Dog_Stap::First;
      o->transform().SetPosition(bed.transform().Position() + Vector3{0, 2, 0});
      bed.current_state = CurrentState::Full;
      bed.My_Dog = o;
      pet->Target = &bed.transform();
      pet->DogBad = &bed.gameObject();
      bed.StartRoutine(pet->DogNeedItem());
      return;
    }
  }
};

void BM_BusyShopTick(benchmark::State& state) {
  Log::SetLevel(LogLevel::Warning);
  BusyShop shop;
  // Warm up into the steady state: owners coming and going.
  for (int t = 0; t < 20 * 60; ++t) shop.Tick();
  std::size_t owners = 0, pets = 0, samples = 0;
  for (auto _ : state) {
    shop.Tick();
    owners += shop.run.OwnersOut().size();
    pets += shop.run.PetsOut().size();
    ++samples;
  }
  state.counters["owners_out"] = static_cast<double>(owners) / static_cast<double>(samples);
  state.counters["pets_out"] = static_cast<double>(pets) / static_cast<double>(samples);
}
BENCHMARK(BM_BusyShopTick)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
