// Save store start-up. The start-over branch wipes the whole preference store when the tutorial
// was left unfinished: a half-played tutorial cannot be resumed, so the game begins again cleanly.
#include "game/core/SaveAndLoad.h"

#include <string>
#include <utility>
#include <vector>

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
  // Our own string keys are not game progress and survive the wipe: the unreadable-record copy
  // so it is not lost, and the player's language so the shop does not change tongue mid-game.
  std::vector<std::pair<std::string_view, std::string>> kept;
  for (std::string_view key : {PrefKeys::TuftwickAndroid_unreadable, PrefKeys::Tuftwick_Language})
    if (PlayerPrefs::HasKey(key)) kept.emplace_back(key, PlayerPrefs::GetString(key));
  PlayerPrefs::DeleteAll();
  for (const auto& [key, value] : kept) PlayerPrefs::SetString(key, value);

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
