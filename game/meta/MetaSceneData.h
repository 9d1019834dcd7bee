// The missions and tutorial sections of the shop's scene data (assets/shop.json), read from the
// one reading of the file (ShopData) into plain records the mission panel and the tutorial take.
// A section that is missing or broken stops the start (ShopDataError); there is no stand-in.
#pragma once

#include <vector>

#include "game/meta/DemoTexts.h"
#include "game/meta/TargetData.h"

class ShopData;

struct MetaSceneData {
  std::vector<TargetData> missions;
  DemoTexts tutorial;

  /// The sections of `data`; throws ShopDataError naming the member at fault.
  static MetaSceneData Read(const ShopData& data);
  /// The sections of this start's reading (ShopData::Current()); throws ShopDataError.
  static MetaSceneData Load();
};
