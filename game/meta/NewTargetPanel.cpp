/*
 * Switches advert formats through the SDK facade on enable and disable.
 */
#include "game/meta/NewTargetPanel.h"

#include "services/SDKManager.h"

void NewTargetPanel::OnEnable() {
  SDKManager::Instance().ShowBigNative();
}
void NewTargetPanel::OnDisable() {
  SDKManager::Instance().ShowBanner("0");
}
