/*
 * Simulates the channel library on scene time. Commands enter through Call, which asks Query
 * whether an advert kind is ready before StartAdvert fills the single m_playing slot. Tick counts
 * that slot down, while AnswerPending and CloseEarly can end it sooner; all three go through
 * Finish, which frees the slot, sets the kind's reload time and sends the result. Replies leave
 * through Send as JSON, so the receiver must be set before the first tick at or after
 * kInitSeconds, or the one init message is lost.
 */
#include "services/DesktopChannelSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

std::optional<AdvertOutcome> ParseAdvertOutcome(std::string_view text) {
  if (text == "watched") return AdvertOutcome::Watched;
  if (text == "skipped") return AdvertOutcome::Skipped;
  if (text == "unavailable") return AdvertOutcome::Unavailable;
  return std::nullopt;
}

DesktopChannelSdk::DesktopChannelSdk(Scene& scene) : m_scene(scene) {}

float DesktopChannelSdk::Now() const {
  return m_scene.time();
}

void DesktopChannelSdk::Send(int type, const std::string& msg) {
  // Without a receiver the message is dropped, not queued.
  if (!m_receiver) return;
  m_receiver(nlohmann::json{{"type", type}, {"msg", msg}}.dump());
}

bool DesktopChannelSdk::Query(std::string_view name) {
  // This outcome turns every query down, including the ones that do not concern adverts.
  if (m_outcome == AdvertOutcome::Unavailable) return false;
  float now = Now();
  bool free = !IsPlaying();
  if (name == "getVideoFlag") return free && now >= m_rewardReadyAt;
  if (name == "getIntersFlag") return free && now >= m_intersReadyAt;
  if (name == "getHiddenVideoFlag") return free && now >= m_hiddenReadyAt;
  if (name == "getNativeIntersFlag") return free && now >= m_nativeReadyAt;
  // Unlike the kinds above, this one depends on neither the playing advert nor a reload time: it
  // becomes ready once, 2 s into scene time.
  if (name == "getBigNativeFlag") return now >= kLoadSeconds;
  if (name == "isSupportExit") return true;
  Log::Debug("DesktopChannelSdk: unknown query \"", name, "\"");
  return false;
}

void DesktopChannelSdk::StartAdvert(AdKind kind, float seconds) {
  if (IsPlaying()) {
    Log::Debug("DesktopChannelSdk: an advert is already playing; request dropped");
    return;
  }
  if (m_outcome == AdvertOutcome::Unavailable) return;
  // Only the two video kinds are cut short, from 5 s to 1 s; interstitials keep their 3 s under
  // Skipped.
  if (m_outcome == AdvertOutcome::Skipped && (kind == AdKind::Reward || kind == AdKind::HiddenVideo))
    seconds = kSkipAfterSeconds;
  m_playing = Playing{kind, seconds, seconds};
  if (kind == AdKind::Inters || kind == AdKind::NativeInters) ++m_interstitials;
  Log::Info("DesktopChannelSdk: advert playing for ", seconds, " s");
}

void DesktopChannelSdk::Call(int type, const std::string& msg) {
  using namespace channel_cmd;
  switch (type) {
    case kShowInters:
      // An interstitial that is not ready is dropped without an answer, whereas a reward request
      // in the same state is answered with "0".
      if (Query("getIntersFlag")) StartAdvert(AdKind::Inters, kIntersSeconds);
      break;
    case kShowNativeInters:
      if (Query("getNativeIntersFlag")) StartAdvert(AdKind::NativeInters, kIntersSeconds);
      break;
    case kShowReward:
      if (Query("getVideoFlag")) {
        StartAdvert(AdKind::Reward, kRewardSeconds);
      } else {
        Send(7, "0");  // the native side answers a request it cannot serve as not earned
      }
      break;
    case kShowHiddenVideo:
      if (Query("getHiddenVideoFlag")) StartAdvert(AdKind::HiddenVideo, kRewardSeconds);
      break;
    case kShowBanner:
      m_banner = true;
      break;
    case kHideBanner:
      m_banner = false;
      break;
    case kShowBigNative:
      m_bigNative = true;
      break;
    case kHideBigNative:
      m_bigNative = false;
      break;
    case kShowFloatIcon: {
      // With exceptions turned off, malformed text yields a discarded value, which the next check
      // catches together with valid JSON that is not an object.
      auto pos = nlohmann::json::parse(msg, nullptr, false);
      if (pos.is_discarded() || !pos.is_object()) {
        Log::Warning("DesktopChannelSdk: float icon position unreadable");
        break;
      }
      m_floatIcon = true;
      break;
    }
    case kHideFloatIcon:
      m_floatIcon = false;
      break;
    case kShowSplash:
      ++m_splashes;
      break;
    case kCentermutualPush:
      try {
        // std::stoi throws on text without a leading number and on values out of int range;
        // m_lastPush then keeps its previous value.
        m_lastPush = std::stoi(msg);
      } catch (...) {
        Log::Warning("DesktopChannelSdk: push value \"", msg, "\" unreadable");
      }
      break;
    case kExit:
      m_exit = true;
      break;
    case kLogin:
      Send(2, "");
      break;
    case kLogOut:
    case kOpenMoreGame:
    case kSwitchAccount:
      break;
    default:
      Log::Warning("DesktopChannelSdk: unknown command type ", type);
      break;
  }
}

void DesktopChannelSdk::Finish(const std::string& code) {
  AdKind kind = m_playing.kind;
  // The slot is cleared before the result is sent, so a receiver that reacts by requesting another
  // advert finds it free. The kind has to be copied out first, since the reset wipes it.
  m_playing = Playing{};
  // An advert that ends at 10 s makes its own kind ready again at 12 s; the other kinds keep their
  // times.
  float reload = Now() + kLoadSeconds;
  switch (kind) {
    case AdKind::Reward:
      m_rewardReadyAt = reload;
      break;
    case AdKind::Inters:
      m_intersReadyAt = reload;
      break;
    case AdKind::HiddenVideo:
      m_hiddenReadyAt = reload;
      break;
    case AdKind::NativeInters:
      m_nativeReadyAt = reload;
      break;
    case AdKind::None:
      return;
  }
  Send(7, code);
}

bool DesktopChannelSdk::AnswerPending(const std::string& code) {
  if (onAnswer) onAnswer("answer " + code);
  if (!IsPlaying()) return false;
  Finish(code);
  return true;
}

bool DesktopChannelSdk::CloseEarly() {
  if (onAnswer) onAnswer("close");
  if (!IsPlaying()) return false;
  // Interstitials report "106" however they end here, so closing one early looks the same to the
  // receiver as letting it run out.
  bool interstitial = m_playing.kind == AdKind::Inters || m_playing.kind == AdKind::NativeInters;
  Finish(interstitial ? "106" : "0");
  return true;
}

void DesktopChannelSdk::Tick() {
  if (!m_initSent && Now() >= kInitSeconds) {
    m_initSent = true;
    Send(0, "");
  }
  if (!IsPlaying()) return;
  m_playing.remaining -= kTickSeconds;
  // Repeated float subtraction can leave a tiny remainder where zero is due; the tolerance keeps
  // that from costing an extra tick.
  if (m_playing.remaining > 1e-4f) return;
  bool interstitial = m_playing.kind == AdKind::Inters || m_playing.kind == AdKind::NativeInters;
  if (interstitial) {
    Finish("106");
  } else {
    // The outcome is read at the end, so changing it while a video plays still decides that
    // video's result.
    Finish(m_outcome == AdvertOutcome::Watched ? "1" : "0");
  }
}
