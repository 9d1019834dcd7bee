// The game's side of the channel SDK: commands out, readiness queries, and the callback fields the
// receiver fills in. Each callback field holds only the latest registration.
#pragma once

#include <functional>
#include <memory>
#include <string>

class SDKInterface {
 public:
  virtual ~SDKInterface() = default;

  // Callbacks, called by SDKCallback when the native side answers. Empty ones are skipped.
  std::function<void()> OnInitSDKSuccessful;
  std::function<void()> OnInitSDKFail;
  std::function<void()> OnLoginSuccess;
  std::function<void()> OnLoginFail;
  /// Advert result code: "1" reward earned, "0" not earned.
  std::function<void(const std::string&)> OnRewardVideo;
  /// Advert result code: "106" interstitial closed.
  std::function<void(const std::string&)> OnIntersClose;

  // Commands.
  virtual void ShowInters() = 0;
  virtual void ShowBanner(const std::string& msg) = 0;
  virtual void ShowReward() = 0;
  virtual void Exit() = 0;
  virtual void ShowSplash() = 0;
  virtual void HideBanner() = 0;
  virtual void hideBigNative() = 0;
  virtual void showBigNative() = 0;
  virtual void ShowHiddenVideo() = 0;
  virtual void ShowNativeInters() = 0;
  virtual void ShowFloatIcon(float posx, float posy) = 0;
  virtual void HideFloatIcon() = 0;
  virtual void CentermutualPush(int valueType) = 0;
  virtual void Login() = 0;
  virtual void LogOut() = 0;
  virtual void OpenMoreGame() = 0;
  virtual void SwitchAccount() = 0;

  // Readiness queries: true when an advert of that kind can be shown now.
  virtual bool getVideoFlag() = 0;
  virtual bool getIntersFlag() = 0;
  virtual bool getBigNativeFlag() = 0;
  virtual bool getNativeIntersFlag() = 0;
  virtual bool getHiddenVideoFlag() = 0;

  virtual bool isSupportExit() = 0;
  virtual int requestChannelValue() = 0;
};
