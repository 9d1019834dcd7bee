// Numbers of the shop's scene data (assets/shop.json) changed for one run only, from the command
// line (`--set PATH=VALUE`) or a scenario (`set PATH VALUE`), so a designer can try a price or a
// timing without editing the file. The one reader of shop.json (ShopData) applies them once to its
// reading, so the layout and the missions see the same numbers.
//
// A path names members and array elements with dots: "map1.beds.3.price", "economy.pileNotes".
// Only numbers can be changed; an integer stays an integer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ShopDataOverride {
  std::string path;
  /// The new number, as written.
  std::string value;
};

namespace ShopDataOverrides {

/// Splits "PATH=VALUE"; false with a one-line `error` when there is no '=' or either side is empty.
bool ParseAssignment(std::string_view text, ShopDataOverride& out, std::string& error);

/// "" when every override names a number of `text` (shop.json) and its value is a number of the
/// same kind; otherwise a one-line reason naming the first that does not fit.
std::string Check(std::string_view text, const std::vector<ShopDataOverride>& overrides);
/// The same against the shop.json the game reads.
std::string CheckAgainstAssets(const std::vector<ShopDataOverride>& overrides);

/// Overrides every later read of the scene data in this process takes (replacing earlier ones).
/// The game installs its options' list when it starts; an empty list restores the file as it is.
void Install(std::vector<ShopDataOverride> overrides);
const std::vector<ShopDataOverride>& Installed();

}  // namespace ShopDataOverrides
