// The missions and tutorial sections of the shop's scene data (assets/shop.json), read into plain
// records the mission panel and the tutorial take. A missing or malformed file or section is
// logged as an error and replaced by a small built-in one, so the game always starts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/DemoTexts.h"
#include "game/meta/TargetData.h"

struct MetaSceneData {
  std::vector<TargetData> missions;
  DemoTexts tutorial;
  /// Which sections came from the file (false: the built-in stand-in is used).
  bool missionsFromFile = false;
  bool tutorialFromFile = false;

  /// shop.json in the asset folder in use (AssetDir).
  static std::filesystem::path DefaultPath();
  /// Reads `file`; never throws.
  static MetaSceneData Load(const std::filesystem::path& file = DefaultPath());
  /// Reads a JSON text; `source` names it in log lines.
  static MetaSceneData Parse(std::string_view text, std::string_view source = "shop.json");

  /// The stand-ins for a missing or broken section.
  static std::vector<TargetData> BuiltInMissions();
  static DemoTexts BuiltInTutorial();
};
