/*
 * Passes commands and readiness queries to one channel interface, which sdk() builds on first use
 * along with the receiver for the answers. A show method that takes callbacks stores them in the
 * interface's fields before it sends the command; on every channel but NoAd the answer returns as
 * JSON through SDKCallback, which fires those fields. Update feeds a timer into the same
 * interstitial path that direct calls use.
 */
#include "services/SDKManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/DesktopChannelSdk.h"
#include "services/GameSetting.h"
#include "services/SDKCallback.h"
#include "services/SDKInterfaceAndroid.h"
#include "services/SDKInterfaceNoAd.h"

namespace {
// A function-local static, built at first use and shared by every manager, so a probe set once
// stays in force across scenes.
std::function<bool()>& ConnectivityProbe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

void SDKManager::SetConnectivityProbe(std::function<bool()> probe) {
  ConnectivityProbe() = std::move(probe);
}

bool SDKManager::Online() {
  auto& probe = ConnectivityProbe();
  return !probe || probe();
}

SDKManager& SDKManager::Instance() {
  if (s_instance) return *s_instance;
  Scene* scene = Scene::Current();
  auto& object = scene->CreateObject("SDKManager");
  auto& manager = object.AddComponent<SDKManager>();
  // Claims the slot even if Awake has not run yet; otherwise the next call would make a second
  // manager.
  s_instance = &manager;
  return manager;
}

void SDKManager::Awake() {
  if (!s_instance) s_instance = this;
}

SDKManager::~SDKManager() {
  if (s_instance == this) s_instance = nullptr;
}

SDKInterface& SDKManager::sdk() {
  if (m_sdk) return *m_sdk;
  if (!m_callback) {
    auto& receiver = scene().CreateObject("SDKCallback");
    m_callback = &receiver.AddComponent<SDKCallback>();
  }
  // The channel is read just this once: editing appChannelType after m_sdk exists does not swap
  // the interface.
  if (GameSetting::Instance().IsNoAd()) {
    m_sdk = std::make_unique<SDKInterfaceNoAd>();
  } else {
    m_desktop = &scene().System<DesktopChannelSdk>();
    m_sdk = std::make_unique<SDKInterfaceAndroid>(*m_desktop);
    SDKCallback* callback = m_callback;
    m_desktop->SetReceiver(
        [callback](const std::string& json) { callback->recieveMessageFromAndroid(json); });
  }
  m_callback->SetTarget(m_sdk.get());
  return *m_sdk;
}

void SDKManager::Update() {
  if (!CanShowInters) return;
  Intertimer += Time::deltaTime();
  // Strictly greater: with frames of 0.5 s the attempt falls at 45.5, not 45.0.
  if (Intertimer > kIntersInterval) {
    ShowInters();
    // Needed although ShowInters resets the timer itself: it returns early when no advert is
    // ready, and the attempt would then repeat every frame.
    Intertimer = 0;
  }
}

void SDKManager::ShowBanner(const std::string& msg) {
  if (GameSetting::Instance().IsHuaweiTest()) return;
  sdk().HideBanner();
  sdk().hideBigNative();
  sdk().ShowBanner(msg);
}

void SDKManager::HidenBanner() {
  sdk().HideBanner();
}
void SDKManager::HidenBigNative() {
  sdk().hideBigNative();
}
void SDKManager::ShowSplash() {
  sdk().ShowSplash();
}
void SDKManager::Exit() {
  sdk().Exit();
}
void SDKManager::OpenMoreGame() {
  sdk().OpenMoreGame();
}
void SDKManager::SwitchAccount() {
  sdk().SwitchAccount();
}

void SDKManager::ShowBigNative() {
  // Readiness comes first, so a banner on show stays up when no big native advert can replace it.
  if (GameSetting::Instance().IsHuaweiTest() || !IsBigNativeFlag()) return;
  sdk().hideBigNative();
  sdk().HideBanner();
  sdk().showBigNative();
}

void SDKManager::ShowFloatIcon(float x, float y) {
  sdk().ShowFloatIcon(x, y);
}
void SDKManager::HidenFloatIcon() {
  sdk().HideFloatIcon();
}

void SDKManager::ShowInters() {
  if (!IsInterFlag()) return;
  sdk().ShowInters();
  Intertimer = 0;
}

void SDKManager::ShowInters(Action success, Action /*fail*/) {
  sdk().OnIntersClose = [success = std::move(success)](const std::string& code) {
    // Message type 7 hands its code to both the reward and the interstitial field, so each handler
    // must ignore the other's codes: a reward's "1" does nothing here.
    if (code == "106" && success) success();
  };
  ShowInters();
}

void SDKManager::RegisterRewardHandler(Action success, Action fail) {
  sdk().OnRewardVideo = [success = std::move(success), fail = std::move(fail)](const std::string& code) {
    if (code == "1") {
      if (success) success();
    } else if (code == "0") {
      if (fail) fail();
    }
  };
}

void SDKManager::ShowReward(Action success, Action fail) {
  // Registered before the command because the NoAd interface answers inside ShowReward. Offline or
  // with no video ready, this call runs neither callback.
  RegisterRewardHandler(std::move(success), std::move(fail));
  if (!Online()) {
    Log::Info("请连接网络！");
    return;
  }
  if (sdk().getVideoFlag()) {
    sdk().ShowReward();
  } else {
    Log::Info("暂时没有广告！");
  }
}

void SDKManager::ShowHidenVideo(Action success, Action fail) {
  RegisterRewardHandler(std::move(success), std::move(fail));
  if (Online() && sdk().getHiddenVideoFlag()) sdk().ShowHiddenVideo();
}

void SDKManager::ShowBigNativeInters() {
  if (IsNativeIntersFlag()) sdk().ShowNativeInters();
}

bool SDKManager::IsVideoFlag() {
  return sdk().getVideoFlag();
}
bool SDKManager::IsInterFlag() {
  return sdk().getIntersFlag();
}
bool SDKManager::IsBigNativeFlag() {
  return sdk().getBigNativeFlag();
}
bool SDKManager::IsNativeIntersFlag() {
  return sdk().getNativeIntersFlag();
}

void SDKManager::CentermutualPush() {
  sdk().CentermutualPush(1);
}
void SDKManager::SelectmutualPush() {
  sdk().CentermutualPush(2);
}
void SDKManager::HiddenMutualPush() {
  sdk().CentermutualPush(3);
}

void SDKManager::Login() {
  sdk();  // makes the receiver, whose flags say whether the player is in
  if (m_callback->IsLogin) {
    Log::Info("玩家已经登录");
    return;
  }
  sdk().Login();
}

void SDKManager::LogOut() {
  // Called for its side effect: it creates m_callback, which is null until then.
  sdk();
  if (m_callback->IsLogin) sdk().LogOut();
}

void SDKManager::UmCustomeEvent(const std::string& name) {
  Log::Debug("UmCustomeEvent ", name);
}
void SDKManager::UmCustomeEvents(const std::string& name, const std::string& str) {
  Log::Debug("UmCustomeEvents ", name, " ", str);
}
int SDKManager::RequestChannelValue() {
  return sdk().requestChannelValue();
}
