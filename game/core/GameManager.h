// The scene-wide game manager every component reaches through `Instance`: money and its on-screen
// counter, the two pools of money notes, the input gate, one-shot sounds and haptics, the
// connectivity poll, the staged unlocks that follow bed purchases (each revealed once with a short
// camera cut), the interstitial countdown and a few tutorial aids.
//
// Scene references are plain pointers set by the scene builder; any of them may be missing, and
// an operation that needs a missing one skips that step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/GameHooks.h"

class GameData;
class GameObject;
class Transform;
class LineRenderer;
class ParticleBurst;
class DemoGame;
class AudioSource;
class AudioClip;
class Text;

/// Full-screen panels set Full while open; the mission panel waits for Empty before it pops up.
enum class ScreenUi { Empty = 0, Full = 1 };

class GameManager : public Component {
 public:
  static constexpr int kPoolSize = 90;
  /// Where pooled notes wait, far outside the shop.
  static constexpr Vector3 kParkPosition{5555, 555, 5555};
  /// Seconds between interstitials, counted by the countdown.
  static constexpr float kInterstitialSeconds = 70;
  /// The guide line to the upgrade table ends once the player is this close to it.
  static constexpr float kLineReachDistance = 20;

  /// Makes one pooled object (a payment note or a customer money pile). The manager parks and
  /// parents what it returns.
  using Template = std::function<GameObject&()>;

  static GameManager* Instance;

  GameData* Data = nullptr;
  ScreenUi Screen_ui = ScreenUi::Empty;

  Template MoneyPrefeb;
  Template Ch_moneyPrefeb;
  /// Payment notes; an entry is free while its object is inactive.
  std::vector<GameObject*> Money_List;
  /// Customer money piles; an entry is free while its object is inactive.
  std::vector<Transform*> Ch_money_List;

  /// Input gate: while false the player's joystick is zeroed every frame.
  bool IS_Game_Start = false;

  /// The coin counter.
  Text* Coin_Text = nullptr;
  GameObject* Player = nullptr;
  DemoGame* Demo = nullptr;
  GameObject* Cam = nullptr;
  GameObject* Arrow = nullptr;
  /// The arrow's bobbing tween, kept to be stopped when the hint ends.
  Tween Arrrow;
  GameObject* Demo_Uprade_Arrow = nullptr;
  float Ad_Time_Count = kInterstitialSeconds;
  GameObject* Casher_Hire_Cam = nullptr;
  GameObject* Assesten_HireCam = nullptr;
  GameObject* Joy_object = nullptr;
  GameObject* Rate_us = nullptr;
  GameObject* Upgrade_Table = nullptr;
  ParticleBurst* Upgrade_Particle = nullptr;
  GameObject* Dog_Area = nullptr;
  GameObject* Free_Hire = nullptr;
  LineRenderer* Line = nullptr;
  GameObject* Cam_upgrade = nullptr;
  Transform* Upgrade_point = nullptr;
  GameObject* Main_Cam = nullptr;
  GameObject* Second_Table = nullptr;
  GameObject* SecondTable_Cam = nullptr;
  GameObject* Theird_Table = nullptr;
  GameObject* TheirdCam = nullptr;
  GameObject* Bath_Cam = nullptr;
  GameObject* Bath_Tub = nullptr;
  GameObject* hairCam = nullptr;
  GameObject* HairTub = nullptr;
  GameObject* Map2Cam = nullptr;
  GameObject* Prize_Object_Map2 = nullptr;
  AudioSource* Play_Sound = nullptr;
  const AudioClip* Bad_Sound = nullptr;
  const AudioClip* Achivment_Sound = nullptr;
  const AudioClip* Button_Clip = nullptr;
  const AudioClip* Money_GiveClip = nullptr;
  /// The guide line to the upgrade table is being drawn (not persisted).
  bool IS_Line = false;

  /// Calls into other subsystems; unset ones are skipped.
  GameHooks Hooks;

  ~GameManager() override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Money -----------------------------------------------------------------------------------------
  /// Adds coins, saves the record, shows the amount; reports kind 3 to a coin mission.
  void MoneyAdd(int i);
  /// Takes up to `D` coins one at a time, never below 0, then saves once.
  void MoneyMinus(int D);
  /// Shows the amount and returns it.
  int MoneyGet();

  // Pools -----------------------------------------------------------------------------------------
  /// Takes over pools made elsewhere (the scene builder, tests): parks each object at
  /// kParkPosition under the manager and deactivates it. Start then makes no notes of its own.
  void UsePools(std::vector<GameObject*> notes, std::vector<Transform*> piles);
  /// The first inactive money pile, or nullptr when all are in use.
  Transform* Charecter_Money_Get();

  // Feedback --------------------------------------------------------------------------------------
  /// 1 bed bought, 2 achievement, 3 button, 4 note arrived; only while "Sound" is 1.
  void Sound_call(int M);
  /// 0 light impact, 1 and 2 soft impact; only while "Vibe" is 1.
  void Vibration(int I);

  // Connectivity ----------------------------------------------------------------------------------
  bool Check_Internet();
  void Check_InternetConnection();
  void Internet_Try_Again();

  // Staged unlocks (the bed station calls each after every bed purchase) ----------------------------
  void Free_HireOpen();
  void Second_Table_Open();
  void Upgrade_LineDrwa();
  void OpenTub();
  void Theird_Table_Open();
  void OpenSeconde_Map();
  void OpenHairTub();

  // Other operations ------------------------------------------------------------------------------
  void UpGarde_Table_Open();
  /// Starts the upgrade-table reveal; offered to the scene (a control or the free-hire offer).
  void Call_Demo();
  void UpDate_hire();
  void Close_DemoUpgrade();
  void Open_Ai_Cam();
  void Close_Ai_Cam();
  void Open_Casher_Cam();
  void close_Casher_cam();

  // Timed sequences (start them with StartRoutine on the component that should own them) -----------
  /// The unpaid-bill hint: arrow and camera for 2.5 s, input gate closed meanwhile.
  Routine NoBill();
  /// The interstitial countdown; several may run at once on the shared Ad_Time_Count.
  Routine Ad_Show_Intesteail();

  Routine open_SecondTable();
  Routine open_ThiredTable();
  Routine Open_Bath_Tube();
  Routine Grooming_Tube();
  Routine Upgrade_Demo_Play();
  Routine OpenMap();

 private:
  void ShowMoney();
  void FillPools();
  void RestoreUnlocks();
  void SaveRecord();
  bool TutorialDone() const;
  Routine TableReveal(GameObject* cam, GameObject* table, std::string_view key);
  Routine TubReveal(GameObject* cam, GameObject* tub);

  const Text* m_shownText = nullptr;  // the label and amount last written
  int m_shownMoney = 0;
};
