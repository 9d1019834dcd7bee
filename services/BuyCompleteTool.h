// Paces the interstitial shown after a purchase: the first three purchases show none.
#pragma once

class BuyCompleteTool {
 public:
  static int GetBuyCompleteCount();
  /// Stores count + 1 and flushes the store to disk.
  static void SetBuyCompleteCount();
  /// True from the fourth purchase completion on; counts the first three.
  static bool CanPlayBuyCompleteInters();
};
