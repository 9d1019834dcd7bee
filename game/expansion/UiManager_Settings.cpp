// The settings panel with its two switches and the language choice, the no-internet panel and the
// back key. The switches are the "Sound" and "Vibe" preference keys the game manager and the
// player read before each sound or vibration.
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Strings.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/UiManager.h"
#include "services/SDKManager.h"

namespace {
constexpr float kOpenFadeWait = 0.1f;
constexpr float kCloseWait = 0.3f;
}  // namespace

// Writes the defaults, sound on and vibration off, as long as First_Uim reads 0. The flag goes in
// last, so a run cut short before it writes the defaults again next time. This has to run before
// SoundAndVibeOnOffChack, which stores and shows the sound as off whenever its key is not 1.
void UiManager::FirstStartSettings() {
  if (PlayerPrefs::GetInt(PrefKeys::First_Uim) != 0) return;
  PlayerPrefs::SetInt(PrefKeys::Sound, 1);
  PlayerPrefs::SetInt(PrefKeys::Vibe, 0);
  PlayerPrefs::SetInt(PrefKeys::First_Uim, PrefKeys::kDone);
}

// Both setters take true to mean "switch off", so the test is inverted: a stored 1 passes false,
// which shows the on look and writes 1 again. Any other stored value ends up as 0.
void UiManager::SoundAndVibeOnOffChack() {
  VibrationOnOff(PlayerPrefs::GetInt(PrefKeys::Vibe) != 1);
  SoundOffOn(PlayerPrefs::GetInt(PrefKeys::Sound) != 1);
}

// True turns the sound off. The argument tells which look was tapped: the SoundOn button passes
// true, the SoundOff button false. Exactly one of the two looks is shown afterwards.
void UiManager::SoundOffOn(bool on) {
  if (on) {
    Show(SoundOn, false);
    PlayerPrefs::SetInt(PrefKeys::Sound, 0);
    Show(SoundOff, true);
  } else {
    Show(SoundOff, false);
    PlayerPrefs::SetInt(PrefKeys::Sound, 1);
    Show(SoundOn, true);
  }
}

void UiManager::VibrationOnOff(bool vibe) {
  if (vibe) {
    PlayerPrefs::SetInt(PrefKeys::Vibe, 0);
    Show(VibrationOn, false);
    Show(VibrationOff, true);
  } else {
    PlayerPrefs::SetInt(PrefKeys::Vibe, 1);
    Show(VibrationOff, false);
    Show(VibrationOn, true);
  }
}

void UiManager::LanguageChoose(Language language) {
  Sound(3);
  // The language has to change before LanguageLook runs, because that reads it back from Strings
  // to choose the green button.
  Strings::SetLanguage(language);
  PlayerPrefs::SetString(PrefKeys::Tuftwick_Language, Strings::LanguageName(language));
  LanguageLook();
}

void UiManager::LanguageLook() {
  const Language shown = Strings::Current();
  for (auto [button, language] : {std::pair{LanguageZh, Language::zh}, std::pair{LanguageEn, Language::en}}) {
    Image* face = button ? button->GetComponent<Image>() : nullptr;
    if (face) face->SetColor(language == shown ? Color::Hex(0x6ccf5a) : Color::Hex(0x9a9a9a));
  }
}

// Settings panel ------------------------------------------------------------------------------------

Routine UiManager::SettingOpen() {
  LanguageLook();
  FadeIn(Setting_Panel);
  co_await Wait(kOpenFadeWait);
  Show(SettingButton, false);
  PopIn(Setting_Popup);
  // From here on the back key leads to SettingClose.
  Back = SystemBack::Setting;
  SDKManager::Instance().ShowBigNative();
}

Routine UiManager::SettingClose() {
  Show(SettingButton, true);
  PopOut(Setting_Popup);
  // The pop-up gets 0.3 s to leave before the backdrop behind it starts to fade.
  co_await Wait(kCloseWait);
  FadeOutAndHide(Setting_Panel);
  Back = SystemBack::none;
  SDKManager::Instance().ShowBanner("0");
}

void UiManager::SettingButtonClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] {
    Sound(3);
    StartRoutine(SettingOpen());
  });
}

void UiManager::SettingCloseButtonClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] {
    Sound(3);
    StartRoutine(SettingClose());
  });
}

// No-internet panel ---------------------------------------------------------------------------------

Routine UiManager::NoInternetOpen() {
  FadeIn(NoInterNet_Panel);
  co_await Wait(kOpenFadeWait);
  Show(SettingButton, false);
  PopIn(NoInterNet_Popup);
  Back = SystemBack::NoInternet;
  SDKManager::Instance().ShowBigNative();
}

Routine UiManager::NoInternetclose() {
  Show(SettingButton, true);
  PopOut(NoInterNet_Popup);
  co_await Wait(kCloseWait);
  FadeOutAndHide(NoInterNet_Panel);
  Back = SystemBack::none;
}

void UiManager::NoInternetcloseClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] { StartRoutine(NoInternetclose()); });
}

// Back key ------------------------------------------------------------------------------------------

void UiManager::OnSystemBackButtonClick() {
  // Back names the panel that is open, as its open routine left it. The key starts the same close
  // routine as that panel's own button, but without the press feedback.
  switch (Back) {
    case SystemBack::NoInternet:
      StartRoutine(NoInternetclose());
      break;
    case SystemBack::UpgardeAndHire:
      StartRoutine(UpgradeNadHireClose());
      break;
    case SystemBack::Setting:
      StartRoutine(SettingClose());
      break;
    case SystemBack::none:
      break;
  }
}
