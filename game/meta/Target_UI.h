// The mission panel: walks the player through the ordered mission chain. A bar on the HUD shows
// the current mission, a popup introduces each new one and a completion popup pays its reward (or
// twice the reward after a rewarded advert). Stations report events by kind number; only events
// of the current mission's kind count. One per scene, reached through `Instance`.
//
// UI references are plain pointers the scene sets (MetaUi builds a default set); any of them may
// be missing, and a step that needs a missing one is skipped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/meta/TargetData.h"

class CanvasGroup;
class GameData;
class GameManager;
class GameObject;
class Image;
class ParticleBurst;
class Slider;
class Text;

class Target_UI : public Component {
 public:
  static constexpr float kPopupDelay = 1.0f;      // before either popup shows
  static constexpr float kNextPopupDelay = 1.5f;  // from closing a completion to the next mission
  static constexpr float kRateUsDelay = 1.0f;
  static constexpr float kShakeSeconds = 5.0f;
  static constexpr float kShakeEvery = 10.0f;
  /// Every this many completion popups use the centre push instead of the select push.
  static constexpr int kCentrePushEvery = 5;

  static Target_UI* Instance;

  /// The mission chain (scene data), empty until the scene fills it.
  std::vector<TargetData> Target_Data;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  int CurrentTargetNo = 0;
  int Complited_TargetNo = 0;
  int Max_TargetNo = 0;
  int Target_ID = 0;
  /// Running coin total of a coin mission; money piles and the free-coin advert add to it.
  int Last_Money = 0;
  bool IS_On = false;
  bool Is_NotComplited = false;

  // HUD bar.
  GameObject* Main_Popup = nullptr;
  Slider* Show_Slider = nullptr;
  Text* ShowTarget_Text = nullptr;
  Text* ShowFill_Text = nullptr;
  GameObject* Taget_Icon = nullptr;
  // New-mission popup.
  GameObject* current_Target = nullptr;
  GameObject* current_Target_Popup = nullptr;  // carries a CanvasGroup for its fade
  Slider* Target_Slider = nullptr;
  Text* Target_FillText = nullptr;
  Text* Target_MsgText = nullptr;
  Text* Target_Rewared = nullptr;
  GameObject* MoneyShineImge = nullptr;
  // Completion popup.
  GameObject* AchiveTarget = nullptr;
  GameObject* AchivetargetPopup = nullptr;  // carries a CanvasGroup for its fade
  Text* Reward_Text = nullptr;
  Text* RewaredButtonText = nullptr;
  Text* Msg_Text = nullptr;
  GameObject* AchiveMoney_Sine = nullptr;
  GameObject* Achive_ad_Icon = nullptr;
  ParticleBurst* AchiveParticle = nullptr;
  // Shared.
  CanvasGroup* Bg = nullptr;
  GameObject* SettingButton = nullptr;

  /// The rewarded-advert router (`MaxADManager`): given the double reward as its free-coin amount,
  /// plays a rewarded video and on success pays it and calls Close_Achivement. While unset the
  /// panel asks the advert facade itself and pays on success.
  std::function<void(int Free_coin)> ShowRewardedVideo;

  // Looping tweens, each created once.
  Tween MoneyTween;
  Tween TargetTextTween;
  Tween ExilentTween;
  Tween Achive_Re_Tween;
  Tween Achive_MoneySine;
  Tween Ad_iconTween;

  /// Wires the game manager's mission hooks (active kind, event reports, whether the completion
  /// popup is up) to this panel.
  void ConnectTo(GameManager& gm);

  ~Target_UI() override;
  void Awake() override;
  void Start() override;

  /// An event of kind `GetId` (see TargetKind).
  void Set_Target_Data(int GetId);
  /// Switches the panel on (end of the tutorial, or of loading on later starts).
  void OpenMain();
  void Open_Target();
  void CloseTarget();
  void Open_Achivement();
  /// Collect button of the completion popup.
  void OK_Achivment();
  /// Double-reward button of the completion popup.
  void Double_Ad();
  void Close_Achivement();

  void Show_Data_Target();
  void Change_Task();
  void AchiveLate_Call();
  void Late_Call_Rate_Us();

  /// The completion popup is up (shown and not yet closing).
  bool AchivementOpen() const { return m_achiveOpen; }
  /// The new-mission popup is up.
  bool TargetPopupOpen() const { return m_targetOpen; }
  /// The current mission, or nullptr once the chain is done.
  const TargetData* Current() const;
  bool MissionsRemain() const;
  /// The new-mission or the completion pop-up is on screen.
  bool PopupShown() const;

 private:
  Routine Open_TargetRoutine();
  Routine Open_AchivementRoutine();
  GameData* Record() const;
  void ShakeIcon();
  /// Dark background in, joystick centred and hidden, input gate closed.
  void CoverGame();
  /// Input gate open; the popup scales and fades out, then it and the background hide.
  void UncoverGame(GameObject* holder, GameObject* popup);

  bool m_achiveOpen = false;
  bool m_targetOpen = false;
  bool m_shakeRepeating = false;
  Tween m_msgRock;
};
