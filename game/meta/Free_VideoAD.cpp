/*
 * Cycles the button through waiting, sliding in, counting down and sliding away. AdButton_Active
 * does the waiting and arms the countdown, Update runs it down, and close_button sends the button
 * off and starts the next wait. T_time and D are the shared state: a negative T_time with D at 0
 * means a countdown has just ended, while D at 1 keeps Update idle between rounds.
 */
#include "game/meta/Free_VideoAD.h"
#include "game/core/GameCalls.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/UiManager.h"
#include "game/meta/MaxADManager.h"
#include "game/meta/Target_UI.h"
#include "services/GameSetting.h"

namespace {

/// A draw in [0, n) that leaves the scene's own random sequence alone (the customer loop and the
/// bots replay from it); still reproducible, from the tick it is drawn on.
int OwnDraw(const Scene& scene, int n) {
  // Two draws on the same tick with the same n give the same result, since the seed depends on
  // nothing else.
  Random r(0x5eed'f7ee'c01dULL + static_cast<std::uint64_t>(scene.tick()));
  return r.Range(0, n);
}

}  // namespace

GameData* Free_VideoAD::Record() const {
  return GameCalls::Record(Data);
}

int Free_VideoAD::Beds() const {
  const GameData* data = Record();
  // A missing record counts as no beds, so the routine keeps waiting instead of failing.
  return data ? data->DogBadopen : 0;
}

void Free_VideoAD::Start() {
  StartRoutine(AdButton_Active(kFirstWait));
}

bool Free_VideoAD::Covered() {
  const GameManager* gm = GameManager::Instance;
  const Target_UI* missions = Target_UI::Instance;
  const UiManager* panels = UiManager::Instance;  // settings and no-internet leave the screen state be
  return (gm && gm->Screen_ui == ScreenUi::Full) || (missions && missions->PopupShown()) ||
         (panels && panels->Back != SystemBack::none);
}

void Free_VideoAD::Update() {
  if (T_time >= 0) {
    // Behind a pop-up the button cannot be tapped: its 30 s are the player's to see, so they wait.
    if (Covered()) return;
    T_time -= Time::deltaTime();
    if (slider) slider->SetValue(T_time);
  } else if (D == 0) {
    // close_button sets D to 1, so this branch runs once per countdown.
    close_button();
  }
}

int Free_VideoAD::coinRewared() {
  const int beds = Beds();
  // The limits fall between whole bed counts: 3 to 8 beds use the first list, 9 to 16 the second,
  // 17 and up the third.
  const std::vector<int>* zone = beds > 16 ? &Zone3Ad : beds > 8 ? &Zone2Ad : beds >= 3 ? &Zone1Ad : nullptr;
  if (!zone) return 0;
  if (zone->empty()) {
    Log::Warning("free-coin button: no amounts for a shop of ", beds, " beds");
    // An empty list keeps the amount drawn last, which is 0 before any draw.
    return Give_Coine;
  }
  Give_Coine = (*zone)[static_cast<size_t>(OwnDraw(scene(), static_cast<int>(zone->size())))];
  return Give_Coine;
}

Routine Free_VideoAD::AdButton_Active(float waittime) {
  co_await Wait(kSettleWait);
  co_await Until([this] { return Beds() > 2; });
  // This wait starts only after the third bed exists. On the first round the button therefore
  // comes no sooner than 5 + 75 = 80 s after the start, and later still if a pop-up is open.
  co_await Wait(waittime);
  co_await Until([] { return !Covered(); });
  if (Bg_image) Bg_image->transform().SetLocalScale(Vector3::One());
  if (CoinBag) CoinBag->transform().SetLocalScale(Vector3::One());
  if (slider) {
    slider->SetMaxValue(kCountdown);
    slider->SetValue(kCountdown);
  }
  // Drawn before the slide, so the price is already right when the button comes into view.
  const int coins = coinRewared();
  if (Price_text) Price_text->SetText("$" + std::to_string(coins));
  if (auto* rect = gameObject().GetComponent<UiRect>()) {
    // The pulses start once the 0.3 s slide has finished.
    UiTween::AnchorPosX(*rect, kShownX, 0.3f).SetEase(Ease::OutSine).OnComplete([this] {
      if (Bg_image)
        Bgtween = Tween::Scale(Bg_image->transform(), 0.95f, 0.4f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
      if (CoinBag)
        Coinbagtween = Tween::Scale(CoinBag->transform(), 1.05f, 0.4f)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Yoyo);
    });
  }
  // Outlasts the slide, so the countdown begins with the button in place. T_time and D are then
  // set without a wait between them, and Update sees both change together.
  co_await Wait(0.5f);
  if (slider) slider->SetMaxValue(kCountdown);
  T_time = kCountdown;
  D = 0;
}

void Free_VideoAD::Watch_Ad_click() {
  // The pending flag and the router's coin amount are both set before the video is requested.
  PlayerPrefs::SetInt(PrefKeys::Free_ad_, PrefKeys::kPending);
  if (MaxADManager* router = MaxADManager::instance) {
    router->Free_coin = GameSetting::Instance().IsNoAd() ? kNoAdCoins : Give_Coine;
    router->ShowRewardedVideo();
  } else {
    Log::Warning("free-coin button: no advert router in the scene");
  }
  T_time = -1;  // the button leaves next frame
}

void Free_VideoAD::close_button() {
  T_time = -1;
  D = 1;
  // The endless pulses have to stop first, or they would overwrite the scales reset below.
  Bgtween.Kill();
  Coinbagtween.Kill();
  if (Bg_image) Bg_image->transform().SetLocalScale(Vector3::One());
  if (CoinBag) CoinBag->transform().SetLocalScale(Vector3::One());
  if (auto* rect = gameObject().GetComponent<UiRect>())
    UiTween::AnchorPosX(*rect, kAwayX, 0.3f).SetEase(Ease::InSine);
  StartRoutine(AdButton_Active(kNextWait));
}
