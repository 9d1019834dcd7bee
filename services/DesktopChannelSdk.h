// The desktop build's stand-in for the Android channel library. It speaks the same contract
// (commands by type and msg, readiness queries by name, JSON answers to the receiver) and runs on
// the scene's ticks, so adverts behave the same in a window, headless and in scenarios: each kind
// loads for a short while, becomes ready, "plays" for a few seconds when shown, then reports its
// result and loads again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "services/NativeChannel.h"

/// How a shown advert ends when nobody answers it by hand (`--advert`).
enum class AdvertOutcome { Watched, Skipped, Unavailable };
std::optional<AdvertOutcome> ParseAdvertOutcome(std::string_view text);

class DesktopChannelSdk : public NativeChannel, public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;
  static constexpr float kLoadSeconds = 2.0f;
  static constexpr float kRewardSeconds = 5.0f;
  static constexpr float kIntersSeconds = 3.0f;
  static constexpr float kSkipAfterSeconds = 1.0f;
  static constexpr float kInitSeconds = 0.5f;

  enum class AdKind { None, Reward, Inters, HiddenVideo, NativeInters };
  struct Playing {
    AdKind kind = AdKind::None;
    float remaining = 0;  // seconds until it ends by itself
    float length = 0;
  };

  explicit DesktopChannelSdk(Scene& scene);

  // NativeChannel
  void Call(int type, const std::string& msg) override;
  bool Query(std::string_view name) override;
  void SetReceiver(Receiver receiver) override { m_receiver = std::move(receiver); }

  // TickSystem
  void Tick() override;

  void SetOutcome(AdvertOutcome outcome) { m_outcome = outcome; }
  AdvertOutcome outcome() const { return m_outcome; }

  /// The advert on screen, if any (the window front end draws it as a full-screen card).
  const Playing& playing() const { return m_playing; }
  bool IsPlaying() const { return m_playing.kind != AdKind::None; }
  /// Ends the playing advert now with `code` ("1", "0", "106"); false when none plays.
  bool AnswerPending(const std::string& code);
  /// The player closed the advert before its end: a reward is not earned ("0").
  bool CloseEarly();
  /// Told of every AnswerPending ("answer CODE") and CloseEarly ("close") before it acts: a
  /// session recorder keeps the answers given from outside the game.
  std::function<void(const std::string&)> onAnswer;

  // What is on screen besides a playing advert, for the front end and tests.
  bool bannerShown() const { return m_banner; }
  bool bigNativeShown() const { return m_bigNative; }
  bool floatIconShown() const { return m_floatIcon; }
  int splashCount() const { return m_splashes; }
  int lastPush() const { return m_lastPush; }
  /// Interstitials (plain or native) that began to play.
  int interstitialsShown() const { return m_interstitials; }
  bool exitRequested() const { return m_exit; }

 private:
  void Send(int type, const std::string& msg);
  void StartAdvert(AdKind kind, float seconds);
  void Finish(const std::string& code);
  float Now() const;

  Scene& m_scene;
  Receiver m_receiver;
  AdvertOutcome m_outcome = AdvertOutcome::Watched;
  Playing m_playing;
  // Time at which each kind is loaded; an advert shown makes its kind load again.
  float m_rewardReadyAt = kLoadSeconds;
  float m_intersReadyAt = kLoadSeconds;
  float m_hiddenReadyAt = kLoadSeconds;
  float m_nativeReadyAt = kLoadSeconds;
  bool m_initSent = false;
  bool m_banner = false;
  bool m_bigNative = false;
  bool m_floatIcon = false;
  bool m_exit = false;
  int m_splashes = 0;
  int m_lastPush = 0;
  int m_interstitials = 0;
};
