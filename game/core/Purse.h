// The one rule every payment into the player's purse follows, whatever pays it (owners' notes, the
// coin rewards, the piggy bank): the sum is held within int, so a purse already near the top (a
// long game or a damaged save) stays at the top instead of wrapping round to a debt.
#pragma once

#include <climits>

namespace Purse {
/// `money` after `coins` are added (or taken, when negative), held within [INT_MIN, INT_MAX].
constexpr int Added(int money, long long coins) {
  const long long sum = static_cast<long long>(money) + coins;
  return static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
}
}  // namespace Purse
