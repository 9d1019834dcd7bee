// The shop's sounds, synthesised once and added to the shared clip library: there are no sound
// files. The names are the ones the scene binds to the clip fields of the game manager, the carry
// stack and the tutorial's typing source.
#pragma once

#include <string_view>

class ClipLibrary;

namespace ShopSounds {

inline constexpr std::string_view kBedBought = "Bad_Sound";          // bed bought, station opened
inline constexpr std::string_view kAchievement = "Achivment_Sound";  // mission complete
inline constexpr std::string_view kClick = "Button_Clip";            // button press
inline constexpr std::string_view kMoneyGive = "Money_GiveClip";     // payment note arrived
inline constexpr std::string_view kFootRight = "Right_clip";
inline constexpr std::string_view kFootLeft = "Left_clip";
inline constexpr std::string_view kHover = "Hover_Clip";               // hovercraft hum
inline constexpr std::string_view kItemCollect = "Item_collectSound";  // item taken
inline constexpr std::string_view kItemGive = "Item_GiveSound";        // item or pet given
inline constexpr std::string_view kMoney = "money_Sound";              // money collected
inline constexpr std::string_view kTyping = "Typing_Clip";             // tutorial typing (loops)

/// Synthesises every sound above into `lib` (deterministic: the same samples on every call).
void AddTo(ClipLibrary& lib);
/// The shared clip library with every sound above in it (added on first use).
ClipLibrary& Library();

}  // namespace ShopSounds
