// The game's sounds, synthesised once at start: there are no sound files. Clips are looked up by
// the names the scene gives its clip fields; an unknown name gets a short silent clip and one
// warning line (per name), so a typo in scene data never stops a sequence.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

class ClipLibrary {
 public:
  // The names the scene binds (the clip fields of the game manager, the carry stack and the
  // tutorial's typing source).
  static constexpr std::string_view kBedBought = "Bad_Sound";          // bed bought, station opened
  static constexpr std::string_view kAchievement = "Achivment_Sound";  // mission complete
  static constexpr std::string_view kClick = "Button_Clip";            // button press
  static constexpr std::string_view kMoneyGive = "Money_GiveClip";     // payment note arrived
  static constexpr std::string_view kFootRight = "Right_clip";
  static constexpr std::string_view kFootLeft = "Left_clip";
  static constexpr std::string_view kHover = "Hover_Clip";               // hovercraft hum
  static constexpr std::string_view kItemCollect = "Item_collectSound";  // item taken
  static constexpr std::string_view kItemGive = "Item_GiveSound";        // item or pet given
  static constexpr std::string_view kMoney = "money_Sound";              // money collected
  static constexpr std::string_view kTyping = "Typing_Clip";             // tutorial typing (loops)

  /// Synthesises every clip (a few milliseconds; deterministic).
  ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// The library every scene shares, built on first use.
  static ClipLibrary& Shared();

  /// The clip of that name, or the silent fallback (id 0) with one warning per unknown name.
  /// The reference stays valid for the library's life.
  const AudioClip& Get(std::string_view name) const;
  /// nullptr for an unknown name, without a log line.
  const AudioClip* Find(std::string_view name) const;
  const AudioClip& Silent() const { return m_silent; }
  std::vector<std::string> Names() const;

 private:
  void Add(std::string_view name, std::vector<float> samples);

  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_clips;
  AudioClip m_silent;
  mutable std::set<std::string, std::less<>> m_warned;
};
