// The single source of pets and owners. At start it fills four pools of hidden characters from
// the scene's templates; afterwards it sends pooled pets to reception points, pooled owners to
// served pets, decides which arriving pet is VIP, and hands owners an exit point. Nothing is
// created after the pools are full: a request the pool cannot serve is dropped silently.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Bad_Area_Call;
class GameData;
class GameObject;
class Transform;

class SpwnePuppy : public Component {
 public:
  static constexpr int kNormalPets = 50;
  static constexpr int kVipPets = 30;
  static constexpr int kNormalOwners = 20;
  static constexpr int kVipOwners = 12;
  /// Pause after each of the first three pool stages.
  static constexpr float kStageSeconds = 1.0f;
  /// A VIP pet follows every run of this many normal pets (both ends drawn).
  static constexpr int kVipEveryMin = 2;
  static constexpr int kVipEveryMax = 8;

  /// Makes one character from a template (the scene builds its looks); the spawner parks, parents
  /// and hides what it returns.
  using Template = std::function<GameObject&()>;

  static SpwnePuppy* Instance;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  std::vector<Template> Puppy;
  std::vector<Template> Puppy_Vip;
  std::vector<Template> Charecter;
  std::vector<Template> CharecterVIP;

  /// Pools; a member is free while its object is inactive.
  std::vector<GameObject*> Puppy_Clone;
  std::vector<GameObject*> PuppyVIP_Clone;
  std::vector<GameObject*> CharecterClone;
  std::vector<GameObject*> CharecterVIpClone;

  std::vector<Transform*> Dog_Spwne_PointMap1;
  std::vector<Transform*> Dog_Spwne_PointMap2;
  std::vector<Transform*> Dog_Home_PointMap1;
  std::vector<Transform*> Dog_Home_PointMap2;

  int Vip_DogRandom = 0;
  int Temp_Count = 0;

  ~SpwnePuppy() override;
  void Awake() override;
  void Start() override;

  /// Sends one pet of map 1 or 2 to the reception point `pos` (whose component is `Bad_AreaCall`);
  /// false when none could be sent (the pool asked for is out, or the map has no spawn point).
  bool Send_Dog(Transform& pos, int Map_No, Bad_Area_Call& Bad_AreaCall);
  /// Sends one owner of that map to `pos` (the served pet's bed) to fetch the pet `Dog`; false
  /// when none could be sent (no free owner, no spawn point), so the pet can ask again.
  bool Send_NormalChareter(Transform& pos, GameObject& Dog, int Map_No);
  bool Send_VipCharecter(Transform& pos, GameObject& Dog, int Map_No);
  /// A random exit point of the map, or nullptr for another map (or none set).
  Transform* Home_RandPos(int Map_No);
  void RandomVip_Get();

  /// The pool filling: four stages, 1 s apart. Start runs it; a test may await it.
  Routine FillPools();

 private:
  const std::vector<Transform*>* SpawnPoints(int Map_No) const;
  void Fill(const std::vector<Template>& templates, int count, std::vector<GameObject*>& pool, float parkZ);
  bool SendOwner(std::vector<GameObject*>& pool, Transform& pos, GameObject& Dog, int Map_No);
  GameData* Record() const;
};
