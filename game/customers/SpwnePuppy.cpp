/*
 * Fills four pools of inactive characters in timed stages, then serves requests by activating the
 * first inactive member, placing it at a random spawn point of the map and starting its walk. Pets
 * and owners share the spawn lists and the same test for being free, so deactivating a character
 * is all it takes to return it to its pool. Temp_Count and Vip_DogRandom carry the VIP rhythm from
 * one pet request to the next, and Send_Dog moves them on only when a pet was sent.
 */
#include "game/customers/SpwnePuppy.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/CustomerTypes.h"
#include "game/customers/Dog_Handle.h"

SpwnePuppy* SpwnePuppy::Instance = nullptr;

namespace {
GameObject* FirstFree(const std::vector<GameObject*>& pool) {
  for (GameObject* o : pool)
    if (o && !o->activeSelf()) return o;
  return nullptr;
}
}  // namespace

SpwnePuppy::~SpwnePuppy() {
  // A spawner destroyed after another one has woken must not clear the newer one's pointer.
  if (Instance == this) Instance = nullptr;
}

void SpwnePuppy::Awake() {
  Instance = this;
}

void SpwnePuppy::Start() {
  // Drawn before the first request: with the threshold still at 0, a Temp_Count of 0 would already
  // make the first pet a VIP.
  RandomVip_Get();
  StartRoutine(FillPools());
}

GameData* SpwnePuppy::Record() const {
  return GameCalls::Record(Data);
}

void SpwnePuppy::RandomVip_Get() {
  Vip_DogRandom = scene().random().Range(kVipEveryMin, kVipEveryMax + 1);
}

void SpwnePuppy::Fill(const std::vector<Template>& templates, int count, std::vector<GameObject*>& pool,
                      float parkZ) {
  if (templates.empty()) {
    Log::Warning("SpwnePuppy: no templates for a pool of ", count);
    return;
  }
  for (int k = 0; k < count; ++k) {
    // Templates take turns: with three of them, copies 0 to 4 use templates 0, 1, 2, 0, 1. An
    // empty template loses its turn, so the pool then ends up smaller than count.
    const Template& make = templates[static_cast<std::size_t>(k) % templates.size()];
    if (!make) continue;
    GameObject& copy = make();
    // A pooled character's agent stays off the floor until it is sent.
    if (auto* agent = copy.GetComponent<NavAgent>()) agent->SetEnabled(false);
    copy.transform().SetPosition({CustomerPark::kX, CustomerPark::kY, parkZ});
    copy.transform().SetRotation(Quaternion{});
    pool.push_back(&copy);
    copy.transform().SetParent(&transform(), true);
    copy.SetActive(false);
  }
}

Routine SpwnePuppy::FillPools() {
  Fill(Puppy, kNormalPets, Puppy_Clone, CustomerPark::kPetZ);
  // Owners follow about two seconds after the first pets and VIP owners about three, so an owner
  // requested before its stage finds an empty pool and gets false.
  co_await Wait(kStageSeconds);
  Fill(Puppy_Vip, kVipPets, PuppyVIP_Clone, CustomerPark::kOtherZ);
  co_await Wait(kStageSeconds);
  Fill(Charecter, kNormalOwners, CharecterClone, CustomerPark::kOtherZ);
  co_await Wait(kStageSeconds);
  Fill(CharecterVIP, kVipOwners, CharecterVIpClone, CustomerPark::kOtherZ);
}

const std::vector<Transform*>* SpwnePuppy::SpawnPoints(int Map_No) const {
  if (Map_No == 1) return &Dog_Spwne_PointMap1;
  if (Map_No == 2) return &Dog_Spwne_PointMap2;
  return nullptr;
}

bool SpwnePuppy::Send_Dog(Transform& pos, int Map_No, Bad_Area_Call& Bad_AreaCall) {
  const std::vector<Transform*>* points = SpawnPoints(Map_No);
  if (!points || points->empty()) return false;
  const int spawn = scene().random().Range(0, static_cast<int>(points->size()));

  // With a threshold of 3, the pets sent at counts 0, 1 and 2 are normal and the next is a VIP. If
  // no VIP is free the call fails with the counters unchanged, so the next request is a VIP turn
  // again; it does not fall back to a normal pet.
  const bool vipTurn = Temp_Count >= Vip_DogRandom;
  GameObject* pet = FirstFree(vipTurn ? PuppyVIP_Clone : Puppy_Clone);
  if (!pet) return false;
  auto* dog = pet->GetComponent<Dog_Handle>();
  if (!dog) {
    Log::Warning("SpwnePuppy: pooled pet '", pet->name(), "' has no Dog_Handle");
    return false;
  }

  // Activation takes the pet out of the pool. The checks that can refuse the request come before
  // it, so a refusal leaves no pet half sent.
  pet->SetActive(true);
  dog->Target = &pos;
  dog->Map_No = Map_No;
  dog->Set_Texure();
  dog->DogBad = &pos.gameObject();
  if (Transform* at = (*points)[static_cast<std::size_t>(spawn)])
    pet->transform().SetPosition(at->Position());
  dog->Bad_AreaCall = &Bad_AreaCall;
  // Comes last, once target, map, reception point and start position are set.
  dog->DogMoveTarget();

  if (vipTurn) {
    Temp_Count = 0;
    RandomVip_Get();
  } else {
    ++Temp_Count;
  }
  return true;
}

bool SpwnePuppy::SendOwner(std::vector<GameObject*>& pool, Transform& pos, GameObject& Dog, int Map_No) {
  const std::vector<Transform*>* points = SpawnPoints(Map_No);
  if (!points || points->empty()) return false;
  const int spawn = scene().random().Range(0, static_cast<int>(points->size()));

  GameObject* obj = FirstFree(pool);
  if (!obj) return false;
  auto* owner = obj->GetComponent<Charecter_Handle>();
  if (!owner) {
    Log::Warning("SpwnePuppy: pooled owner '", obj->name(), "' has no Charecter_Handle");
    return false;
  }

  obj->SetActive(true);
  owner->Target = &pos;
  owner->Map_No = Map_No;
  owner->Dog_Script = Dog.GetComponent<Dog_Handle>();

  // During the tutorial every owner comes in at the map's first door, where the guide expects it.
  const GameData* data = Record();
  // A missing record counts as the tutorial still running. Index 0 exists because an empty list
  // was turned away above.
  const bool tutorialDone = data && data->IS_Demo;
  Transform* at = (*points)[tutorialDone ? static_cast<std::size_t>(spawn) : 0];
  if (at) obj->transform().SetPosition(at->Position());
  owner->CharecterMoveTarget();
  return true;
}

bool SpwnePuppy::Send_NormalChareter(Transform& pos, GameObject& Dog, int Map_No) {
  return SendOwner(CharecterClone, pos, Dog, Map_No);
}

bool SpwnePuppy::Send_VipCharecter(Transform& pos, GameObject& Dog, int Map_No) {
  return SendOwner(CharecterVIpClone, pos, Dog, Map_No);
}

Transform* SpwnePuppy::Home_RandPos(int Map_No) {
  const std::vector<Transform*>* points = SpawnPoints(Map_No);
  if (!points || points->empty()) return nullptr;
  // Map_No can only be 1 or 2 here, since SpawnPoints gives nullptr for other maps.
  const std::vector<Transform*>& homes = Map_No == 1 ? Dog_Home_PointMap1 : Dog_Home_PointMap2;
  const int i = scene().random().Range(0, static_cast<int>(points->size()));
  return static_cast<std::size_t>(i) < homes.size() ? homes[static_cast<std::size_t>(i)] : nullptr;
}
