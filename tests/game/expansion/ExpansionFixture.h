// A small shop for the expansion pieces: the core run (store on a save directory, record, game
// manager), a player body tagged "Player" that walks by being placed, trigger boxes for zones,
// areas, doors and boundaries, and beds whose bought state the test decides.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/expansion/ExpansionLinks.h"
#include "tests/game/core/CoreFixture.h"

/// Far from every trigger of the fixtures.
inline constexpr Vector3 kAway{500, 0, 500};

class ExpansionRun : public CoreRun {
 public:
  explicit ExpansionRun(const std::filesystem::path& saveDir) : CoreRun(saveDir) {
    ExpansionLinks::Bed_Is_Buy = [this](const GameObject& bed) { return bought.count(&bed) > 0; };
  }
  ~ExpansionRun() { ExpansionLinks::Bed_Is_Buy = nullptr; }

  /// The player body, made on first use, away from every trigger.
  GameObject& PlayerBody() {
    if (!m_player) {
      m_player = &scene.CreateObject("Player");
      m_player->SetTag("Player");
      m_player->transform().SetPosition(kAway);
      m_player->AddComponent<CharacterController>();
    }
    return *m_player;
  }
  void PlaceAt(GameObject& body, Vector3 p) { body.transform().SetPosition(p); }
  void PlayerAt(Vector3 p) { PlaceAt(PlayerBody(), p); }

  /// A trigger box of edge 4 at `p` on a new object.
  GameObject& TriggerAt(const char* name, Vector3 p) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(p);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({4, 4, 4});
    box.SetIsTrigger(true);
    return o;
  }

  /// A bed object, shown, not bought.
  GameObject& Bed(const std::string& name) { return scene.CreateObject(name); }
  void Buy(GameObject& bed) { bought.insert(&bed); }

  std::set<const GameObject*> bought;

 private:
  GameObject* m_player = nullptr;
};
