#include "services/SDKInterfaceNoAd.h"

void SDKInterfaceNoAd::ShowReward() {
  // Copy first: the handler may register a new one while it runs.
  if (auto handler = OnRewardVideo) handler("1");
}
