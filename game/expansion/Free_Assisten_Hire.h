// The one-time offer panel: the first assistant of the first map for watching a rewarded advert.
// The game manager shows it (and calls Open_Ui) once more than three map-1 beds are bought; the
// offer's state is the "Free_Hire" key: 0 offered, 1 advert asked for, 123 assistant granted.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Animator;
class CanvasGroup;
class GameManager;
class GameObject;

class Free_Assisten_Hire : public Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kSwingSeconds = 0.4f;
  static constexpr float kSwingDegrees = 10.0f;

  CanvasGroup* canvasgroup = nullptr;
  /// The preview character, shown once the panel has faded in.
  GameObject* Assisten = nullptr;
  Animator* animator = nullptr;
  /// The badge that swings.
  GameObject* SpecialOffer = nullptr;
  Tween Special_Tween;

  /// The rewarded-advert router's video (it pays the pending "Free_Hire" flag on success). While
  /// unset the panel asks the advert facade itself and grants the assistant on success.
  std::function<void()> ShowRewardedVideo;

  /// Points the game manager's offer hook and its Free_Hire object at this panel.
  void ConnectTo(GameManager& gm);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Open_Ui();
  void Close_Ui();
  void Free_Button_Click();

  /// The reward, when "Free_Hire" is pending: the first map's first assistant is hired without
  /// charge, the hire tab refreshed, the flag set to 123. Does nothing otherwise.
  static void Grant_Free_Hire();

 private:
  bool m_closing = false;  // a close is fading out; a second tap must not run the showcase twice
};
