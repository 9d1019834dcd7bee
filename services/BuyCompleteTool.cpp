/*
 * Keeps a purchase count in PlayerPrefs, so the gate it controls stays open across runs.
 */
#include "services/BuyCompleteTool.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "services/ServiceKeys.h"

int BuyCompleteTool::GetBuyCompleteCount() {
  return PlayerPrefs::GetInt(service_keys::kBuyCompleteCount, 0);
}

void BuyCompleteTool::SetBuyCompleteCount() {
  PlayerPrefs::SetInt(service_keys::kBuyCompleteCount, GetBuyCompleteCount() + 1);
  PlayerPrefs::Save();
}

bool BuyCompleteTool::CanPlayBuyCompleteInters() {
  int count = GetBuyCompleteCount();
  Log::Info("次数：", count);
  // Calls that read 0, 1 or 2 raise the count; at 3 it stays put.
  if (count > 2) return true;
  SetBuyCompleteCount();
  return false;
}
