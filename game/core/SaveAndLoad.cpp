// Save store start-up. The start-over branch wipes the whole preference store when the tutorial
// was left unfinished: a half-played tutorial cannot be resumed, so the game begins again cleanly.
// A damaged record never leads there on its own: the save is copied aside first, and the record is
// rebuilt from what of it still reads and from the loose keys, so a played shop stays played.
#include "game/core/SaveAndLoad.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/core/RecordSalvage.h"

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
  } else if (m_rebuilt) {
    SaveData();  // the next start reads the rebuilt record whole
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
  const GameDataRead read = gameData->ReadStored(text);
  const RecordSalvage::ShopKeys keys = RecordSalvage::ReadShopKeys();
  // A record gone from a store that still holds purchases was lost with a damaged row: it is
  // rebuilt like a damaged one, not taken for a first install.
  const bool lost = read.result == GameDataReadResult::Empty && keys.Any();
  if (!read.damaged && !lost) return;
  if (!read.whole) {
    Log::Error("SaveAndLoad: the stored record could not be read; it is kept under \"",
               PrefKeys::TuftwickAndroid_unreadable, "\" and rebuilt from what can be read");
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid_unreadable, text);
  }
  // The whole save as it was goes aside before anything rebuilt is written over it.
  PlayerPrefs::Store().KeepCopyAside(lost ? "the game record is missing from a played shop"
                                          : "the stored game record is damaged");
  RecordSalvage::Rebuild(*gameData, lost ? GameData::MemberNames() : read.unread, keys);
  m_rebuilt = true;
}

void SaveAndLoad::FirstData() {
  GameDataDefaults::ApplyFirstRun(*gameData);
}
