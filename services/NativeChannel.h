// What the Android build's native channel library offers the game: one command entry taking an int
// type and a string msg, and readiness queries by name. Answers come back later as JSON texts
// {"type": int, "msg": string} handed to the receiver (SDKCallback::recieveMessageFromAndroid).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class NativeChannel {
 public:
  using Receiver = std::function<void(const std::string& json)>;
  virtual ~NativeChannel() = default;
  virtual void Call(int type, const std::string& msg) = 0;
  virtual bool Query(std::string_view name) = 0;
  /// Where the native side sends its answers.
  virtual void SetReceiver(Receiver receiver) = 0;
};

/// Command types of the native entry.
namespace channel_cmd {
inline constexpr int kShowInters = 3;
inline constexpr int kShowBanner = 4;
inline constexpr int kShowReward = 5;
inline constexpr int kExit = 8;
inline constexpr int kShowSplash = 11;
inline constexpr int kHideBanner = 14;
inline constexpr int kHideBigNative = 16;
inline constexpr int kShowBigNative = 19;
inline constexpr int kShowHiddenVideo = 32;
inline constexpr int kShowFloatIcon = 34;
inline constexpr int kHideFloatIcon = 35;
inline constexpr int kCentermutualPush = 37;
// Not part of the fixed table: our own numbers for the calls the game hardly uses.
inline constexpr int kShowNativeInters = 40;
inline constexpr int kLogin = 41;
inline constexpr int kLogOut = 42;
inline constexpr int kOpenMoreGame = 43;
inline constexpr int kSwitchAccount = 44;
}  // namespace channel_cmd
