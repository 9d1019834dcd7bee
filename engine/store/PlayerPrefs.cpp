/*
 * Forwards each static call to whichever store Store() picks at that moment; no store pointer is
 * kept between calls.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"

PreferenceStore& PlayerPrefs::Store() {
  if (Scene* scene = Scene::Current()) return scene->System<StoreSystem>().store();
  // Nothing here copies its keys into a scene's store later.
  static PreferenceStore detached;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("PlayerPrefs: no current scene; preferences are kept in memory and not saved");
  }
  return detached;
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  return Store().GetInt(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
// No conversion between kinds: after SetInt("a", 5), GetString("a", "x") gives "x".
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
// On the detached store this only forgets which keys changed; their values stay readable.
void PlayerPrefs::Save() {
  Store().Save();
}
