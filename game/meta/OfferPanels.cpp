#include "game/meta/OfferPanels.h"

#include "services/SDKManager.h"

void OfferPanel::OnEnable() {
  SDKManager& ads = SDKManager::Instance();
  ads.ShowBigNative();
  ads.ShowFloatIcon(kIconX, kIconY);
}

void OfferPanel::OnDisable() {
  // A scene being torn down makes no new facade just to hide an icon.
  SDKManager* ads = SDKManager::Existing();
  if (!ads) return;
  ads->ShowBanner("0");
  ads->HidenFloatIcon();
}
