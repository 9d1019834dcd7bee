/*
 * Turns the time since the last stored pause or quit into a coin prize, shows it in a panel and
 * pays it out image by image. Start measures the absence and, from one whole hour on, runs
 * SetPrize, which fills GetMoney and opens the panel after a delay. The collect button and
 * After_Ad both end in StartPayout, which launches the coins and closes the panel on a timer.
 * GetMoney carries the prize between these steps, so it has to be final before StartPayout. Pause
 * and quit store the moment together with the clock anchor, and Start loads that anchor before it
 * reads the time.
 */
#include "game/meta/WelCome_Back.h"
#include "game/core/GameCalls.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/ParticleBurst.h"
#include "engine/platform/SecureClock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/meta/MaxADManager.h"

namespace {

void Sound(int m) {
  if (GameManager::Instance) GameManager::Instance->Sound_call(m);
}

void SetScreen(ScreenUi s) {
  if (GameManager::Instance) GameManager::Instance->Screen_ui = s;
}

}  // namespace

DateTime WelCome_Back::Now() {
  return scene().System<SecureClock>().Now();
}

// The cap joins the hourly rate without a jump: 12 hours give 10 * 12 = 120, and 13 hours still
// give 120.
int WelCome_Back::PrizeFor(int THours) {
  return THours <= kMaxPrizeHours ? kPrizePerHour * THours : kMaxPrize;
}

int WelCome_Back::HoursAway(DateTime stored, DateTime now) {
  // An equal or earlier `now`, as after a clock set back, counts as no absence, so the result is
  // never negative.
  if (!(now > stored)) return 0;
  // A day or two away is the longest absence, not none: count every whole hour, days included.
  const std::int64_t hours = (now - stored).ticks / TimeSpan::kTicksPerHour;
  // Clamped while still 64 bits wide, so a very old moment cannot wrap round when narrowed to int.
  return static_cast<int>(std::min<std::int64_t>(hours, std::numeric_limits<int>::max()));
}

int WelCome_Back::CoinShare(int total, int n, int i) {
  if (n <= 0 || i < 0 || i >= n) return 0;
  // Integer division drops the remainder and the last image makes up for it: 100 coins over 8
  // images pay 12 seven times, then 100 - 84 = 16. With 5 coins over 8 images the first seven pay
  // 0 and the last pays 5.
  const int share = total / n;
  return i == n - 1 ? total - share * (n - 1) : share;
}

DateTime WelCome_Back::ReadTimestamp(std::string_view key, DateTime defaultValue) {
  const std::string text = PlayerPrefs::GetString(key, PrefKeys::unbiasedTimerDefault);
  std::int64_t packed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
  // Both checks are needed: `ec` catches text without a number or one too large for 64 bits, while
  // the end test rejects trailing characters, as in "12x", where parsing itself succeeds.
  if (ec != std::errc() || end != text.data() + text.size()) {
    Log::Warning("welcome-back: unreadable moment \"", text, "\" under ", key, "; taken as none");
    return defaultValue;
  }
  // "0" parses without error but means that no moment is stored, so it gives the default without a
  // warning.
  if (packed == 0) return defaultValue;
  return DateTime::FromBinary(packed);
}

void WelCome_Back::WriteTimestamp(std::string_view key, DateTime time) {
  PlayerPrefs::SetString(key, std::to_string(time.ToBinary()));
}

void WelCome_Back::KeepClockAnchor() {
  PlayerPrefs::SetString(PrefKeys::unbiasedTimerClock, scene().System<SecureClock>().SaveState());
}

void WelCome_Back::Start() {
  // The anchor of the previous run first: within one boot, time away is then measured on the boot
  // clock, which the player cannot wind forward.
  scene().System<SecureClock>().LoadState(PlayerPrefs::GetString(PrefKeys::unbiasedTimerClock, ""));
  const DateTime now = Now();
  // `now` doubles as the default: with nothing stored the two moments are equal, HoursAway gives 0
  // and no panel opens.
  const DateTime stored = ReadTimestamp(PrefKeys::unbiasedTimer, now);
  unbiasedTimerEndTimestamp = stored;
  Log::Info(stored.ToString());
  Log::Info(now.ToString(), "Now");
  const int hours = HoursAway(stored, now);
  if (hours >= 1) StartRoutine(SetPrize(hours));
  // Written back as it was read. A first start has nothing to write back: the key stays "0" until
  // the first pause or quit stores a real moment.
  if (PlayerPrefs::GetString(PrefKeys::unbiasedTimer, PrefKeys::unbiasedTimerDefault) !=
      PrefKeys::unbiasedTimerDefault)
    WriteTimestamp(PrefKeys::unbiasedTimer, stored);
}

void WelCome_Back::OnApplicationPause(bool paused) {
  const DateTime now = Now();
  if (paused) {
    unbiasedTimerEndTimestamp = now;
    WriteTimestamp(PrefKeys::unbiasedTimer, now);
    KeepClockAnchor();
  } else {
    // A resume only refreshes the field; the prize is worked out in Start alone.
    unbiasedTimerEndTimestamp = ReadTimestamp(PrefKeys::unbiasedTimer, now.AddSeconds(kResumeDefaultSeconds));
  }
}

void WelCome_Back::OnApplicationQuit() {
  const DateTime now = Now();
  unbiasedTimerEndTimestamp = now;
  WriteTimestamp(PrefKeys::unbiasedTimer, now);
  KeepClockAnchor();
  Log::Info("ApplicationQuit", now.ToString());
}

// Both texts are set before the wait, so the panel opens already filled. For 5 hours they read $50
// and $150, the second using the same factor that After_Ad applies.
Routine WelCome_Back::SetPrize(int THours) {
  GetMoney = PrizeFor(THours);
  if (Cash_Prize) Cash_Prize->SetText("$" + std::to_string(GetMoney));
  if (Video_Cash_Prize) Video_Cash_Prize->SetText("$" + std::to_string(kAdvertFactor * GetMoney));
  co_await Wait(kOpenDelay);
  Open_UI();
}

void WelCome_Back::Open_UI() {
  GameCalls::Show(SettingButton, false);
  GameCalls::Show(JoyCanvas, false);
  SetScreen(ScreenUi::Full);
  m_open = true;
  if (Main_Ui) {
    Main_Ui->transform().SetLocalScale(Vector3::One() * 0.9f);
    Main_Ui->SetActive(true);
    if (auto* group = Main_Ui->GetComponent<CanvasGroup>())
      UiTween::Fade(*group, 1, 0.3f).SetEase(Ease::OutSine);
    Tween::Scale(Main_Ui->transform(), 0.8f, 0.4f).SetEase(Ease::OutSine);
  }
  if (Cash_Particle) Cash_Particle->Play();
  // Shrunk to nothing first, so the button stays unseen until AD_buttonOpen pops it up
  // kButtonDelay later.
  if (Ad_Button) Ad_Button->transform().SetLocalScale(Vector3::Zero());
  Invoke([this] { AD_buttonOpen(); }, kButtonDelay);
}

void WelCome_Back::AD_buttonOpen() {
  if (!Ad_Button) return;
  Transform& button = Ad_Button->transform();
  // The endless pulse between 0.9 and 1.0 starts only when the bounce is over, so two tweens never
  // drive the button's scale at once.
  Tween::Scale(button, 1.0f, 0.2f).SetEase(Ease::OutBounce).OnComplete([this, &button] {
    button.SetLocalScale(Vector3::One() * 0.9f);
    m_adPulse = Tween::Scale(button, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  });
}

void WelCome_Back::Watch_Ad() {
  Sound(3);
  // Raised before the router is called, so the request is already marked as pending however soon
  // the advert answers.
  PlayerPrefs::SetInt(PrefKeys::AD_Type_welcome, PrefKeys::kPending);
  if (MaxADManager::instance)
    MaxADManager::instance->ShowRewardedVideo();
  else
    Log::Warning("welcome-back: no advert router in the scene");
}

void WelCome_Back::No_Thanks_Click() {
  Sound(3);
  StartPayout();
}

void WelCome_Back::After_Ad() {
  // Changes the prize in place, before StartPayout, because the coin flight reads GetMoney as it
  // starts: 50 becomes 150.
  GetMoney *= kAdvertFactor;
  StartPayout();
}

void WelCome_Back::StartPayout() {
  StartRoutine(Move_MoneyImg());
  // The closing time does not follow the number of images. With 9 of them the last leaves at 0.96
  // s and lands at 1.2 s, inside the 1.3 s; a tenth would land at 1.32 s.
  Invoke([this] { Close_Ui(); }, kCloseDelay);
}

Routine WelCome_Back::Move_MoneyImg() {
  const int n = static_cast<int>(Cash_Imge.size());
  if (n == 0) co_return;
  // Copied once, so that all shares are cut from the same total although the loop waits between
  // images.
  const int total = GetMoney;
  for (m_flight = 0; m_flight < n; ++m_flight) {
    GameObject* coin = Cash_Imge[static_cast<size_t>(m_flight)];
    if (coin) {
      if (Start_point) coin->transform().SetPosition(Start_point->Position());
      coin->SetActive(true);
      Tween::Scale(coin->transform(), 0.8f, kCoinFlight).SetEase(Ease::Linear);
      const Vector3 end = End_point ? End_point->Position() : coin->transform().Position();
      Tween::Move(coin->transform(), end, kCoinFlight).SetEase(Ease::Linear).OnComplete([this] {
        // The counter is shared with the launching loop: this hides the image one before it,
        // which need not be the one that landed; closing the panel hides them all anyway.
        const int i = m_flight - 1;
        if (i >= 0 && i < static_cast<int>(Cash_Imge.size()) && Cash_Imge[static_cast<size_t>(i)])
          Cash_Imge[static_cast<size_t>(i)]->SetActive(false);
      });
    }
    // Paid at launch and outside the null check, so a missing image still pays its share and the
    // sum stays equal to the prize.
    if (GameManager::Instance) GameManager::Instance->MoneyAdd(CoinShare(total, n, m_flight));
    co_await Wait(kCoinEvery);
  }
}

void WelCome_Back::Close_Ui() {
  GameCalls::Show(SettingButton, true);
  if (Cash_Particle) Cash_Particle->Stop();
  m_open = false;
  if (!Main_Ui) {
    GameCalls::Show(JoyCanvas, true);
    SetScreen(ScreenUi::Empty);
    return;
  }
  Tween::Scale(Main_Ui->transform(), 0.7f, 0.4f).SetEase(Ease::OutSine);
  // Joystick and screen state come back only together with the hiding of the panel, whether the
  // fade or the plain timer ends the closing.
  auto done = [this] {
    GameCalls::Show(JoyCanvas, true);
    SetScreen(ScreenUi::Empty);
    GameCalls::Show(Main_Ui, false);
  };
  if (auto* group = Main_Ui->GetComponent<CanvasGroup>())
    UiTween::Fade(*group, 1, 0.3f).SetEase(Ease::InSine).OnComplete(done);
  else
    Invoke(done, 0.3f);
}

void WelCome_Back::Analytics_StartTime() {
  StartTimeAnalytics = Now();
}

void WelCome_Back::Analytics_EndTime() {
  const DateTime now = Now();
  // Without a later end moment the previous EndTimeAnalytics text is kept.
  if (!(now > StartTimeAnalytics)) return;
  const TimeSpan span = now - StartTimeAnalytics;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
  EndTimeAnalytics = text;
  Log::Info("Timeeeeeeee", EndTimeAnalytics);
}
