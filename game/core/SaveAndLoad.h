// The save store: loads the game-data record when the game starts, decides between a first run,
// a start over (tutorial left unfinished) and a normal run, and writes the record back whenever a
// caller asks. Other components reach it through `instance`.
//
// The scene builder attaches it before every component that reads the record at start, so its
// start branch has run by the time they look.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/core/GameData.h"

class SaveAndLoad : public Component {
 public:
  /// The save store in use: the first one created. Cleared when that one goes away with its scene.
  static SaveAndLoad* instance;

  /// The record it loads and saves: the one instance the whole scene shares (set by the scene).
  GameData* gameData = nullptr;

  ~SaveAndLoad() override;
  void Awake() override;
  void Start() override;

  /// Serialises the whole record and stores it under "TuftwickAndroid".
  void SaveData();
  /// Overwrites the record from "TuftwickAndroid"; an empty or absent text changes nothing. A text
  /// that cannot be read whole is kept under "TuftwickAndroid.unreadable"; a damaged one (or none,
  /// in a store with purchases) has the save file copied aside and the record rebuilt from the
  /// members that read and the loose keys (RecordSalvage), and Start saves the rebuilt record.
  void LoadData();
  /// Writes the first-run values into the record; does not save.
  void FirstData();

  /// Saves made by this store since it was created (the "one save per money change" rule).
  int saveCount() const { return m_saveCount; }

 private:
  void StartOver();

  std::unique_ptr<GameData> m_fallbackData;  // only when the scene handed no record
  int m_saveCount = 0;
  bool m_rebuilt = false;  // LoadData rebuilt a damaged or missing record
};
