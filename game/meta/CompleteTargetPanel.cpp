/*
 * Ties the advert calls to the component's enable and disable, keeping no state between them.
 */
#include "game/meta/CompleteTargetPanel.h"

#include "services/SDKManager.h"

void CompleteTargetPanel::OnEnable() {
  SDKManager::Instance().ShowBigNative();
}
void CompleteTargetPanel::OnDisable() {
  SDKManager::Instance().ShowBanner("0");
}
