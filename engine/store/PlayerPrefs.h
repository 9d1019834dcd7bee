// The game's way to its preference keys: static calls on the current scene's store, so game
// components read and write keys by name at the moment their state changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/StoreSystem.h"

/// Every call resolves `Scene::Current()->System<StoreSystem>().store()`. With no current scene
/// (tools, early tests) a process-wide store in memory stands in, with one warning per process.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// The explicit save: commit now and checkpoint the journal in the background (PreferenceStore::Save).
  static void Save();

  /// The store the calls above reach right now.
  static PreferenceStore& Store();
};
