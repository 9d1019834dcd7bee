/*
 * Plays a timed loading animation and then picks how the game begins. Start schedules the title
 * and the fill, StartLoading launches the decorations, bar and dots, and the end of the fill calls
 * Loading_Complete. That method reads the saved tutorial flag to choose between the first-run and
 * the returning-player path.
 */
#include "game/meta/Loading.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "services/SDKManager.h"

namespace {

/// An endless yoyo rise of a decoration by `units` over `seconds`.
Tween Rise(GameObject* obj, float units, float seconds) {
  if (!obj) return {};
  // The target is relative to where the decoration stands when the tween is made.
  const float y = obj->transform().LocalPosition().y;
  return Tween::LocalMoveY(obj->transform(), y + units, seconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

Tween Hop(GameObject* obj, float by, float seconds) {
  if (!obj) return {};
  // The offset goes on all three axes: 15 moves the landing point by (15, 15, 15).
  const Vector3 end = obj->transform().Position() + Vector3{by, by, by};
  return Tween::Jump(obj->transform(), end, 2, 1, seconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace

void Loading::OnEnable() {
  GameCalls::Show(Loadinb_Object, true);
}

void Loading::Start() {
  Invoke([this] { Title_Anim(); }, kTitleDelay);
  // The fill starts 0.8 s in and lasts 3.2 s, so the hand-over comes about 4 s after Start.
  Invoke([this] { StartLoading(); }, kFillDelay);
}

void Loading::Title_Anim() {
  if (!Titile) return;
  Tween::Scale(Titile->transform(), 1.0f, 0.6f).SetEase(Ease::Linear);
  Tween::LocalMoveY(Titile->transform(), kTitleY, 0.45f).SetEase(Ease::Linear);
}

void Loading::StartLoading() {
  // The decorations keep bobbing after the screen hides; nothing stops them.
  CashTween1 = Rise(Cash1, 10, 0.5f);
  CashTween2 = Rise(Cash2, 14, 0.7f);
  CashTween3 = Rise(Cash3, 10, 0.8f);
  BoneTween = Hop(Bone, 15, 0.5f);
  Food_Tween = Hop(Food_Image, 10, 0.4f);

  if (Fill_Bar) {
    Slider* bar = Fill_Bar;
    Tween::Float([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, 1.0f, kFillSeconds)
        .SetEase(Ease::Linear)
        .SetTarget(bar)
        .OnComplete([this] { Loading_Complete(); });
  } else {
    // Without a bar a plain timer of the same length keeps the hand-over coming.
    Invoke([this] { Loading_Complete(); }, kFillSeconds);
  }
  StartRoutine(Dot_Anim());
}

Routine Loading::Dot_Anim() {
  // Without dots there is nothing to wait on; the loop would never yield.
  if (Dot_Img.empty()) co_return;
  // The bar is checked only after a full round. With three dots, rounds end at 1.2, 2.4 and 3.6 s,
  // so the last runs past the 3.2 s fill. Without a bar there is one round.
  do {
    for (GameObject* dot : Dot_Img) {
      GameCalls::Show(dot, true);
      co_await Wait(kDotSeconds);
    }
    for (GameObject* dot : Dot_Img) GameCalls::Show(dot, false);
  } while (Fill_Bar && Fill_Bar->value() < 1.0f);
}

void Loading::Loading_Complete() {
  // The hand-over takes effect once; a second call changes nothing.
  if (m_handedOver) return;
  m_handedOver = true;
  GameManager* gm = GameManager::Instance;
  const GameData* data = Data ? Data : (gm ? gm->Data : nullptr);
  // A missing record counts as a first run.
  const bool tutorialDone = data && data->IS_Demo;
  if (!tutorialDone) {
    // Without a connection the first run waits behind the no-internet gate; the tutorial does
    // not start.
    if (gm && gm->Check_Internet()) {
      // The manager is known to exist here, since the condition above tested it.
      DemoGame* demo = Demo ? Demo : gm->Demo;
      if (demo)
        demo->gameObject().SetActive(true);
      else
        Log::Warning("Loading: no tutorial in the scene");
    }
    GameCalls::Show(Loadinb_Object, false);
    SDKManager::Instance().CanShowInters = true;
    Log::Info("游戏开始");
    return;
  }
  GameCalls::Show(WelCome_Object, true);
  GameCalls::Show(Loadinb_Object, false);
  SDKManager::Instance().CanShowInters = true;
  Log::Info("游戏开始");
  SDKManager::Instance().ShowBanner("0");
  // The mission bar is opened only on this path, and skipped when the scene has none.
  if (Target_UI* missions = Target_UI::Instance) missions->OpenMain();
}
