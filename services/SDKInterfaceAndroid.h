// The SDK interface that speaks the native channel contract: every command becomes one
// NativeChannel::Call(type, msg), every readiness query a NativeChannel::Query by name. On the
// desktop the native side is the simulated channel (DesktopChannelSdk).
#pragma once

#include "services/NativeChannel.h"
#include "services/SDKInterface.h"

// Keeps no state but the native reference and passes calls straight on. None of these commands
// touches the inherited callback fields: SDKManager connects the native side's answers to
// SDKCallback, which fires them. Without that wiring commands still go out, but no answer reaches
// a handler.
class SDKInterfaceAndroid : public SDKInterface {
 public:
  /// `native` must outlive this object.
  explicit SDKInterfaceAndroid(NativeChannel& native) : m_native(native) {}

  // An empty msg goes with the commands that carry no data, so the type number alone tells them
  // apart: 3 here, 5 for ShowReward.
  void ShowInters() override { m_native.Call(channel_cmd::kShowInters, ""); }
  // The caller's text goes out unchanged.
  void ShowBanner(const std::string& msg) override { m_native.Call(channel_cmd::kShowBanner, msg); }
  void ShowReward() override { m_native.Call(channel_cmd::kShowReward, ""); }
  void Exit() override { m_native.Call(channel_cmd::kExit, ""); }
  void ShowSplash() override { m_native.Call(channel_cmd::kShowSplash, ""); }
  void HideBanner() override { m_native.Call(channel_cmd::kHideBanner, ""); }
  void hideBigNative() override { m_native.Call(channel_cmd::kHideBigNative, ""); }
  void showBigNative() override { m_native.Call(channel_cmd::kShowBigNative, ""); }
  void ShowHiddenVideo() override { m_native.Call(channel_cmd::kShowHiddenVideo, ""); }
  void ShowNativeInters() override { m_native.Call(channel_cmd::kShowNativeInters, ""); }
  void ShowFloatIcon(float posx, float posy) override;
  void HideFloatIcon() override { m_native.Call(channel_cmd::kHideFloatIcon, ""); }
  void CentermutualPush(int valueType) override;
  void Login() override { m_native.Call(channel_cmd::kLogin, ""); }
  void LogOut() override { m_native.Call(channel_cmd::kLogOut, ""); }
  void OpenMoreGame() override { m_native.Call(channel_cmd::kOpenMoreGame, ""); }
  void SwitchAccount() override { m_native.Call(channel_cmd::kSwitchAccount, ""); }

  // The names are plain strings the compiler cannot check; each must match what the native side's
  // Query expects, letter for letter.
  bool getVideoFlag() override { return m_native.Query("getVideoFlag"); }
  bool getIntersFlag() override { return m_native.Query("getIntersFlag"); }
  bool getBigNativeFlag() override { return m_native.Query("getBigNativeFlag"); }
  bool getNativeIntersFlag() override { return m_native.Query("getNativeIntersFlag"); }
  bool getHiddenVideoFlag() override { return m_native.Query("getHiddenVideoFlag"); }

  bool isSupportExit() override { return m_native.Query("isSupportExit"); }
  // A constant: the native side is not asked.
  int requestChannelValue() override { return 0; }

 private:
  // Not owned; SDKManager passes the scene's DesktopChannelSdk here.
  NativeChannel& m_native;
};
