// The HUD's pop-up panels: the upgrade-and-hire panel (upgrade tab: five rows of five levels;
// hire tab: four assistants per map and the cashier), the settings panel with the sound and
// vibration switches, the no-internet panel, and the phone's back button, which closes whichever
// of them was opened last. One per scene, reached through `Instance`; the map the player stands
// on (`Current_Map`) lives here because the map boundaries, the assistants and the panels share it.
//
// Scene references are plain pointers (UiManager_Ui builds a default set); a step that needs a
// missing one is skipped. The source is split by panel: UiManager.cpp (frame, press feedback,
// pop-up tweens, back button), UiManager_Upgrade.cpp, UiManager_Hire.cpp, UiManager_Settings.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Button;
class CanvasGroup;
class GameData;
class GameManager;
class GameObject;
class Image;
class PlayerData;
class Player_Movment;
class Text;
enum class Language;

/// Which pop-up the back button closes.
enum class SystemBack { none = 0, Setting = 1, UpgardeAndHire = 2, NoInternet = 3 };

class UiManager : public Component {
 public:
  /// Levels per upgrade row; at this level a row shows the "upgrade.max" text.
  static constexpr int kMaxLevel = 5;
  /// Seconds between looks at the connection for the no-internet panel.
  static constexpr float kConnectionCheckSeconds = 2.0f;
  /// Tag of the upgrade table's trigger.
  static constexpr const char* kUpgradeTag = "UpGrade";

  static UiManager* Instance;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  // Upgrade-and-hire panel ------------------------------------------------------------------------
  /// Carries the CanvasGroup that fades it.
  GameObject* UpgradeAndHire_Panel = nullptr;
  /// The body that is scaled.
  GameObject* UpgradeAndHire_Popup = nullptr;
  GameObject* Upgrade_Panel = nullptr;
  GameObject* Hire_Panel = nullptr;
  GameObject* UpgardeOnButton = nullptr;
  GameObject* UpgardeOffButton = nullptr;
  GameObject* HireOnButton = nullptr;
  GameObject* HireOffButton = nullptr;
  /// The HUD's mission bar, hidden while the panel is open.
  GameObject* Target = nullptr;
  /// Hidden while any pop-up is open.
  GameObject* SettingButton = nullptr;
  float beforeScale = 0.8f;
  float nextScale = 1.0f;
  bool Is_open = false;
  SystemBack Back = SystemBack::none;
  /// 1 or 2; the map boundaries write it.
  int Current_Map = 1;

  // Upgrade rows: a button whose child rich-text label shows the price, and one pip per level.
  Button* Puppy_button = nullptr;
  Button* Assistan_Speed_button = nullptr;
  Button* Player_Stack_button = nullptr;
  Button* Assistan_Stack_button = nullptr;
  Button* ExtraMoney_button = nullptr;
  std::vector<GameObject*> PuppySpeed_UpgradeImg;
  std::vector<GameObject*> AssistantSpeed_UpgradeImg;
  std::vector<GameObject*> IncSteckCapecity_UpgradeImg;
  std::vector<GameObject*> AssistantIncStackCapecity_UpgradeImg;
  std::vector<GameObject*> ExtraMoney_UpgradeImg;
  /// Frames of the two assistant rows, dimmed until a first-map assistant is hired.
  CanvasGroup* AssistenSpeed_Bg = nullptr;
  CanvasGroup* Assisten_Stack_Bg = nullptr;
  /// Row levels as last read from the store.
  int P = -1, As = -1, S = -1, Asc = -1, Em = -1;

  /// The player whose stack and speed-up effect the upgrades touch; the game manager's player's
  /// components when left unset.
  PlayerData* Player_Data = nullptr;
  Player_Movment* Player_Move = nullptr;

  // Hire tab --------------------------------------------------------------------------------------
  Button* HireAssiStance = nullptr;
  Button* HireAssiStance2 = nullptr;
  Button* HireAssiStance3 = nullptr;
  Button* HireAssiStance4 = nullptr;
  Text* HireAssistantTxt = nullptr;
  Text* HireAssistantTxt2 = nullptr;
  Text* HireAssistantTxt3 = nullptr;
  Text* HireAssistantTxt4 = nullptr;
  Image* ImgIcon2 = nullptr;
  Image* ImgIcon3 = nullptr;
  Image* ImgIcon4 = nullptr;
  /// Sprite names of the slot icons per map.
  std::string SpSymbel_12, SpSymbel_13, SpSymbel_14;
  std::string SpSymbel_22, SpSymbel_23, SpSymbel_24;
  GameObject* Map1_Item = nullptr;
  GameObject* Map2_Item = nullptr;
  GameObject* Assisten1_Player = nullptr;
  GameObject* Assisten2_Player = nullptr;
  GameObject* Assisten3_Player = nullptr;
  GameObject* Assisten4_Player = nullptr;
  GameObject* Assisten1_Player_Medical = nullptr;
  GameObject* Assisten2_Player_Medical = nullptr;
  GameObject* Assisten3_Player_Medical = nullptr;
  GameObject* Assisten4_Player_Medical = nullptr;
  Button* HireCasher = nullptr;
  GameObject* Casher_Player = nullptr;

  // Settings and no-internet panels ---------------------------------------------------------------
  GameObject* Setting_Panel = nullptr;
  GameObject* Setting_Popup = nullptr;
  GameObject* NoInterNet_Panel = nullptr;
  GameObject* NoInterNet_Popup = nullptr;
  GameObject* SoundOn = nullptr;
  GameObject* SoundOff = nullptr;
  GameObject* VibrationOn = nullptr;
  GameObject* VibrationOff = nullptr;
  /// The two language buttons; the one of the language shown is lit.
  GameObject* LanguageZh = nullptr;
  GameObject* LanguageEn = nullptr;

  /// Where purchases are reported. Unset members go to the mission panel's and the usage
  /// counters' single instances (skipped while those are absent); tests listen here.
  struct Reports {
    std::function<void(int kind)> Set_Target_Data;
    std::function<void(int slot)> OpenAssisten_Analytics;
    std::function<void(int level)> Player_Speed_Analytics;
    std::function<void(int level)> Player_Stack_Analytics;
    std::function<void(int level)> Assisten_Speed_Analytics;
    std::function<void(int level)> Assisten_Stack_Analytics;
  };
  Reports Report;

  ~UiManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Wires the game manager's no-internet hook to this panel (the manager calls it on every poll
  /// that finds the connection, so it only closes a panel that is open).
  void ConnectTo(GameManager& gm);
  /// Hooks the upgrade table's trigger ("UpGrade") into the player's station handling. Awake calls
  /// it; calling it again does no harm.
  static void Install_UpGrade();

  // Upgrade-and-hire panel (UiManager_Upgrade.cpp) ------------------------------------------------
  Routine UpgradeNadHireOpen();
  Routine UpgradeNadHireClose();
  void UpgradeOpen();
  void HireOpen();
  void UpgradePanelClick(GameObject* currentObj);
  void HireOpenClick(GameObject* currentObj);
  void UpgradeNadHireCloseButtonClick(GameObject* currentObj);
  void Check_Upgrade_UiSet();
  void PuppySpeedInc_Click();
  void AssistantSpeedInc_Click();
  void IncSteckCapecityInc_Click();
  void AssistantIncStackCapecityInc_Click();
  void ExtraMoneyInc_Click();

  // Hire tab (UiManager_Hire.cpp) -----------------------------------------------------------------
  void Check_Hired();
  void Check_FirstMap2();
  void Hire_Assisten_Click();
  void Hire_Assisten2_Click();
  void Hire_Assisten3_Click();
  void Hire_Assisten4_Click();
  void HireCasher_Click();

  // Settings, no-internet panel, back button (UiManager_Settings.cpp) -----------------------------
  void SoundAndVibeOnOffChack();
  /// true switches sounds off, false on.
  void SoundOffOn(bool on);
  /// true switches vibration off, false on.
  void VibrationOnOff(bool vibe);
  /// The player's choice of language: shown at once and kept for later runs.
  void LanguageChoose(Language language);
  /// Lights the button of the language shown.
  void LanguageLook();
  Routine SettingOpen();
  Routine SettingClose();
  void SettingButtonClick(GameObject* currentObj);
  void SettingCloseButtonClick(GameObject* currentObj);
  Routine NoInternetOpen();
  Routine NoInternetclose();
  void NoInternetcloseClick(GameObject* currentObj);
  void OnSystemBackButtonClick();

 private:
  // Each opening and closing of the upgrade-and-hire panel takes a turn; a sequence whose wait ends
  // after a newer one began leaves the panel to that one. Without it a close's late hide would
  // hide a panel reopened meanwhile and leave it shut with `Is_open` set, so the pad under the
  // player would never open it again while the player stands there.
  int m_panelTurn = 0;
  // Closed while the player stands on the pad (X, the back key, a hire): it stays closed until
  // the player steps off, rather than popping straight up again.
  bool m_closedOnPad = false;
  bool m_onPad = false;

  GameData* Record() const;
  GameManager* Manager() const;
  void Sound(int M) const;
  void SaveRecord() const;
  void Mission(int kind) const;

  static void Show(GameObject* obj, bool shown);
  /// The rich-text label on a button's object or below it.
  static Text* Label(Button* button);
  /// The press feedback: `currentObj` to beforeScale in 0.21 s, to nextScale in 0.07 s, then
  /// `action` (at once without an object).
  void PressFeedback(GameObject* currentObj, std::function<void()> action);
  /// Shows `panel` and fades its group in.
  static void FadeIn(GameObject* panel);
  /// Fades the panel's group out and hides it in the same step.
  static void FadeOutAndHide(GameObject* panel);
  /// Body scale 0.9 then 1.
  static void PopIn(GameObject* popup);
  /// Body scale 1.1 then 0.8.
  static void PopOut(GameObject* popup);

  /// The first-start settings step.
  void FirstStartSettings();
  /// Opens the no-internet panel when the device is offline and nothing else is open.
  void Check_Connection();

  // Upgrade rows.
  struct Row;
  void RefreshRow(const Row& row, int level);
  void ShowPips(std::vector<GameObject*>& pips, int count);

  // Hire slots.
  struct Slot {
    bool* hired;  // nullptr for a slot or map that does not exist
    int price;
    GameObject* object;
    int map;
    int slot;
  };
  Slot SlotFor(int slot, int map);
  void HireSlot(int slot);
  void RefreshSlot(Button* button, const Slot& s, const char* hiredLabel);
  void AssistantRowsGate();
  void SetHireTexts(int map);
  /// The cashier's button; a hired cashier stays hired: its button off, its object shown.
  void RefreshCashier();
};
