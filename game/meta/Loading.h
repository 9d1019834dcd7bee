// The loading screen: a fixed 3.2 s fill with dots and a bouncing title, then the hand-over to the
// game: the tutorial on a first run, or the welcome-back panel and the mission bar on later starts.
// It also switches on the timed interstitial. Nothing loads behind it; the fill is an animation.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class DemoGame;
class GameData;
class GameObject;
class Slider;

class Loading : public Component {
 public:
  static constexpr float kTitleDelay = 0.4f;
  static constexpr float kFillDelay = 0.8f;
  static constexpr float kFillSeconds = 3.2f;
  static constexpr float kDotSeconds = 0.4f;
  static constexpr float kTitleY = -295;

  GameObject* Loadinb_Object = nullptr;
  GameObject* Titile = nullptr;
  GameObject* Cash1 = nullptr;
  GameObject* Cash2 = nullptr;
  GameObject* Cash3 = nullptr;
  GameObject* Bone = nullptr;
  GameObject* Food_Image = nullptr;
  Slider* Fill_Bar = nullptr;
  std::vector<GameObject*> Dot_Img;
  /// The welcome-back panel's object; skipped while absent.
  GameObject* WelCome_Object = nullptr;
  /// The tutorial; the game manager's `Demo` when left unset.
  DemoGame* Demo = nullptr;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  Tween CashTween1;
  Tween CashTween2;
  Tween CashTween3;
  Tween BoneTween;
  Tween Food_Tween;

  void OnEnable() override;
  void Start() override;

  void Title_Anim();
  void StartLoading();
  /// The bar is full: hand the game over.
  void Loading_Complete();

  /// The hand-over has run.
  bool handedOver() const { return m_handedOver; }

 private:
  Routine Dot_Anim();
  bool m_handedOver = false;
};
