// Puts the meta layer into a scene: the SDK hook-up, the mission panel, the tutorial (inactive
// until loading switches it on) and the loading screen, with their default UI, wired to the game
// manager. The scene builder calls Build once, then gives the tutorial its steps with SetSteps
// and sets what belongs to other parts of the scene (player, guide line, welcome-back object,
// settings button, advert router).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/meta/DemoTexts.h"

class Collider;
class DemoGame;
class FirstIn;
class GameManager;
class GameObject;
class Loading;
class Scene;
class Target_UI;
class Transform;
struct MetaSceneData;

namespace MetaSetup {

struct Objects {
  FirstIn* firstIn = nullptr;
  Target_UI* missions = nullptr;
  DemoGame* demo = nullptr;
  Loading* loading = nullptr;
};

/// Builds everything under `canvas` (a screen-space canvas) and wires `gm`: its Demo and its
/// mission hooks. Call inside the scene's build batch, after the save store and the manager.
Objects Build(Scene& scene, Transform& canvas, GameManager& gm, const MetaSceneData& data);

/// Where a step's marker stands and which station collider it enables.
struct StepTarget {
  GameObject* marker = nullptr;
  Collider* collider = nullptr;
};

/// Fills the tutorial's step lists in the order of `steps`, asking `resolve` for each target name.
/// A name it cannot resolve (no marker) drops that step with a warning, so the tutorial never
/// waits on a station the scene does not have. Returns how many steps were kept.
int SetSteps(DemoGame& demo, const std::vector<DemoStepData>& steps,
             const std::function<StepTarget(const std::string&)>& resolve);

}  // namespace MetaSetup
