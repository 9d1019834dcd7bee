// Preference keys the platform services own. The game's own keys live in game/core/PrefKeys.h,
// which re-exports these, so no key text is written twice.
#pragma once

#include <string_view>

namespace service_keys {
inline constexpr std::string_view kBuyCompleteCount = "BuyCompleteCount";
inline constexpr std::string_view kLastDay = "LastDay";
inline constexpr std::string_view kGameRound = "GameRound";
inline constexpr std::string_view kReward_Count = "Reward_Count";
inline constexpr std::string_view kTaget_count = "Taget_count";
inline constexpr std::string_view kIntAd_count = "IntAd_count";
}  // namespace service_keys
