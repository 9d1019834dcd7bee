// The store channel a build is made for. Only HuaweiTest and NoAd change what the game does; the
// others exist so a build can name its channel.
#pragma once

#include <optional>
#include <string_view>

enum class ChannelType {
  XiaoMi = 0,
  Oppo = 1,
  Vivo = 2,
  TikTaok = 3,
  _233 = 4,
  Ios = 5,
  Huawei = 6,
  HuaweiTest = 7,
  NoAd = 8
};

/// The channel's name as `--channel` takes it ("XiaoMi", "_233", "NoAd", ...).
std::string_view ChannelName(ChannelType type);
/// Parses a channel name (case-sensitive, as the names stand); nullopt for anything else.
std::optional<ChannelType> ParseChannel(std::string_view name);
