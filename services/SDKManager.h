// The one place the game shows adverts through. It checks readiness, connectivity and the build's
// channel before it asks the channel SDK for anything, and runs the timed interstitial.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class SDKInterface;
class SDKCallback;
class DesktopChannelSdk;

class SDKManager : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr float kIntersInterval = 45.0f;

  /// Enables the timed interstitial; the loading screen sets it when play starts.
  bool CanShowInters = false;
  /// Seconds since the last interstitial attempt.
  float Intertimer = 0;

  /// The facade of the current scene, made on first use together with the callback receiver.
  static SDKManager& Instance();
  static SDKManager* Existing() { return s_instance; }

  /// How the facade learns whether the device is online (the platform's reachability). Unset means
  /// online.
  static void SetConnectivityProbe(std::function<bool()> probe);

  /// The SDK interface for the scene's channel, made on first use.
  SDKInterface& sdk();
  /// The simulated native side, when the channel uses one (every channel but NoAd).
  DesktopChannelSdk* desktop() const { return m_desktop; }

  void ShowBanner(const std::string& msg);
  void HidenBanner();
  void HidenBigNative();
  void ShowSplash();
  void Exit();
  void OpenMoreGame();
  void SwitchAccount();
  void ShowBigNative();
  void ShowFloatIcon(float x, float y);
  void HidenFloatIcon();
  void ShowInters();
  /// `success` runs when the interstitial reports closed ("106"); `fail` is never used.
  void ShowInters(Action success, Action fail);
  /// `success` for "1", `fail` for "0"; the handler replaces any earlier one.
  void ShowReward(Action success, Action fail);
  void ShowHidenVideo(Action success, Action fail);
  void ShowBigNativeInters();
  bool IsVideoFlag();
  bool IsInterFlag();
  bool IsBigNativeFlag();
  bool IsNativeIntersFlag();
  void CentermutualPush();
  void SelectmutualPush();
  void HiddenMutualPush();
  void Login();
  void LogOut();
  void UmCustomeEvent(const std::string& name);
  void UmCustomeEvents(const std::string& name, const std::string& str);
  int RequestChannelValue();

  void Awake() override;
  void Update() override;
  ~SDKManager() override;

 private:
  void RegisterRewardHandler(Action success, Action fail);
  static bool Online();

  static inline SDKManager* s_instance = nullptr;
  std::unique_ptr<SDKInterface> m_sdk;
  SDKCallback* m_callback = nullptr;
  DesktopChannelSdk* m_desktop = nullptr;
};
