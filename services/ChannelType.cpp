/*
 * Maps channels to names through one table searched in both directions, so a name from ChannelName
 * parses back to the same value.
 */
#include "services/ChannelType.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<ChannelType, std::string_view>, 9> kNames{{
    {ChannelType::XiaoMi, "XiaoMi"},
    {ChannelType::Oppo, "Oppo"},
    {ChannelType::Vivo, "Vivo"},
    {ChannelType::TikTaok, "TikTaok"},
    {ChannelType::_233, "_233"},
    {ChannelType::Ios, "Ios"},
    {ChannelType::Huawei, "Huawei"},
    {ChannelType::HuaweiTest, "HuaweiTest"},
    {ChannelType::NoAd, "NoAd"},
}};
}  // namespace

std::string_view ChannelName(ChannelType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  // Reached only by a value without a row above, such as a cast integer.
  return "XiaoMi";
}

std::optional<ChannelType> ParseChannel(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}
