// Save store start-up. The start-over branch wipes the whole preference store when the tutorial
// was left unfinished: a half-played tutorial cannot be resumed, so the game begins again cleanly.
#include "game/core/SaveAndLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"

SaveAndLoad* SaveAndLoad::instance = nullptr;

SaveAndLoad::~SaveAndLoad() {
  if (instance == this) instance = nullptr;
}

void SaveAndLoad::Awake() {
  if (!gameData) {
    Log::Error("SaveAndLoad: no game-data record handed in; using a built-in one");
    m_fallbackData = std::make_unique<GameData>(GameDataDefaults::BuiltIn());
    gameData = m_fallbackData.get();
  }
  // A later store (a reloaded scene) leaves the first one and its record alone. Our scenes are
  // never unloaded under a running game, so there is nothing to keep alive across them.
  if (instance) return;
  instance = this;
  LoadData();
}

void SaveAndLoad::Start() {
  GameData& data = *gameData;
  if (data.isGameInstallFirstTime) {
    FirstData();
    data.isGameInstallFirstTime = false;
    SaveData();
  } else if (!data.IS_Demo) {
    StartOver();
  }
  // Every run starts at the base payout per note: extra income bought in an earlier run is not
  // re-applied, so it lasts until the next restart.
  data.ExtraMony = GameDataDefaults::kStartExtraMony;
}

void SaveAndLoad::StartOver() {
  // The unreadable-record copy is ours, not game progress: it survives the wipe so it is not lost.
  const bool keepUnreadable = PlayerPrefs::HasKey(PrefKeys::TuftwickAndroid_unreadable);
  std::string unreadable;
  if (keepUnreadable) unreadable = PlayerPrefs::GetString(PrefKeys::TuftwickAndroid_unreadable);
  PlayerPrefs::DeleteAll();
  if (keepUnreadable) PlayerPrefs::SetString(PrefKeys::TuftwickAndroid_unreadable, unreadable);

  PlayerPrefs::SetInt(PrefKeys::First(1, 1), 0);
  PlayerPrefs::SetInt(PrefKeys::First(1, 2), 0);
  FirstData();
  SaveData();
}

void SaveAndLoad::SaveData() {
  PlayerPrefs::SetString(PrefKeys::TuftwickAndroid, gameData->ToJson());
  ++m_saveCount;
}

void SaveAndLoad::LoadData() {
  const std::string text = PlayerPrefs::GetString(PrefKeys::TuftwickAndroid);
  if (gameData->FromJson(text) == GameDataReadResult::Unreadable) {
    Log::Error("SaveAndLoad: the stored record could not be read; it is kept under \"",
               PrefKeys::TuftwickAndroid_unreadable, "\" and the game starts from the built-in record");
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid_unreadable, text);
  }
}

void SaveAndLoad::FirstData() {
  GameDataDefaults::ApplyFirstRun(*gameData);
}
