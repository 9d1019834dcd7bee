// The no-advert channel's SDK: always ready, rewards at once, shows nothing.
#pragma once

#include "services/SDKInterface.h"

// No native side stands behind it, so no JSON answer arrives; ShowReward is the one method here
// that fires a callback field.
class SDKInterfaceNoAd : public SDKInterface {
 public:
  // No "106" follows, so a success callback given to SDKManager::ShowInters is not run by this
  // call.
  void ShowInters() override {}
  void ShowBanner(const std::string&) override {}
  /// Delivers "1" to the reward callback inside the call.
  void ShowReward() override;
  void Exit() override {}
  void ShowSplash() override {}
  void HideBanner() override {}
  void hideBigNative() override {}
  void showBigNative() override {}
  void ShowHiddenVideo() override {}
  void ShowNativeInters() override {}
  void ShowFloatIcon(float, float) override {}
  void HideFloatIcon() override {}
  void CentermutualPush(int) override {}
  void Login() override {}
  void LogOut() override {}
  void OpenMoreGame() override {}
  void SwitchAccount() override {}

  // True lets SDKManager::ShowReward pass its readiness check and reach the instant reward; false
  // would end it at a log line.
  bool getVideoFlag() override { return true; }
  bool getIntersFlag() override { return true; }
  bool getBigNativeFlag() override { return true; }
  bool getNativeIntersFlag() override { return true; }
  bool getHiddenVideoFlag() override { return true; }
  bool isSupportExit() override { return true; }
  int requestChannelValue() override { return 0; }
};
