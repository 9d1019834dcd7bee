/*
 * Creates the meta objects in a fixed order and joins them by plain pointers: the game manager and
 * the loading screen both receive the tutorial, and the mission panel is connected to the manager
 * once its UI exists. SetSteps runs separately and fills the tutorial's parallel lists.
 */
#include "game/meta/MetaSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "game/meta/FirstIn.h"
#include "game/meta/Loading.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaUi.h"
#include "game/meta/Target_UI.h"

namespace MetaSetup {

Objects Build(Scene& scene, Transform& canvas, GameManager& gm, const MetaSceneData& data) {
  Objects o;
  o.firstIn = &scene.CreateObject("FirstIn").AddComponent<FirstIn>();

  GameObject& panel = scene.CreateObject("Target_UI", &canvas);
  o.missions = &panel.AddComponent<Target_UI>();
  o.missions->Target_Data = data.missions;
  MetaUi::BuildTargetUi(*o.missions, canvas);
  o.missions->ConnectTo(gm);

  GameObject& demo = scene.CreateObject("DemoGame");
  demo.SetActive(false);  // the loading screen switches it on
  o.demo = &demo.AddComponent<DemoGame>();
  o.demo->Player = gm.Player;
  MetaUi::BuildDemoUi(*o.demo, canvas, data.tutorial);
  gm.Demo = o.demo;

  // Drawn last, over everything else, until the hand-over.
  GameObject& loading = scene.CreateObject("Loading", &canvas);
  o.loading = &loading.AddComponent<Loading>();
  MetaUi::BuildLoadingUi(*o.loading, canvas);
  o.loading->Demo = o.demo;
  return o;
}

int SetSteps(DemoGame& demo, const std::vector<DemoStepData>& steps,
             const std::function<StepTarget(const std::string&)>& resolve) {
  // Cleared first, so a repeated call replaces the steps instead of appending to them.
  demo.DemoObject.clear();
  demo.Collider_Object.clear();
  demo.Step_Event.clear();
  for (const DemoStepData& step : steps) {
    // With no resolver the target stays empty, so each step is dropped and the result is 0.
    const StepTarget t = resolve ? resolve(step.target) : StepTarget{};
    if (!t.marker) {
      Log::Warning("tutorial: no marker for step target \"", step.target, "\"; the step is left out");
      continue;
    }
    // One index must mean the same step in all three lists, so a null collider is pushed too.
    demo.DemoObject.push_back(t.marker);
    demo.Collider_Object.push_back(t.collider);
    demo.Step_Event.push_back(step.event);
  }
  return static_cast<int>(demo.DemoObject.size());
}

}  // namespace MetaSetup
