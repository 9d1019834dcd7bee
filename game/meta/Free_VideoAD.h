// The free-coin button: slides onto the HUD from time to time once the shop has three beds,
// counts down 30 s and pays, for a rewarded advert, a coin amount that grows with the shop. It
// sits on the button itself, which waits off the screen's left edge while away.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class GameData;
class GameObject;
class Slider;
class Text;

class Free_VideoAD : public Component {
 public:
  static constexpr float kFirstWait = 75;
  static constexpr float kNextWait = 180;
  static constexpr float kSettleWait = 5;
  static constexpr float kCountdown = 30;
  static constexpr float kShownX = 0;
  static constexpr float kAwayX = -220;
  static constexpr int kNoAdCoins = 99999;

  /// Possible amounts for small (3 beds or more), middle (above 8) and large (above 16) shops.
  std::vector<int> Zone1Ad;
  std::vector<int> Zone2Ad;
  std::vector<int> Zone3Ad;
  int Give_Coine = 0;
  /// Seconds left of the countdown; negative while the button is away.
  float T_time = -1;
  /// 0 while a countdown runs, 1 once the button went away.
  int D = 1;

  Slider* slider = nullptr;
  GameObject* Bg_image = nullptr;
  GameObject* CoinBag = nullptr;
  Text* Price_text = nullptr;
  Tween Bgtween;
  Tween Coinbagtween;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  void Start() override;
  void Update() override;

  void Watch_Ad_click();
  /// Draws the amount for the shop's size; 0 (amount unchanged) below 3 beds.
  int coinRewared();
  void close_button();
  Routine AdButton_Active(float waittime);

 private:
  /// A pop-up covers the HUD (a full-screen panel, a mission pop-up, the settings panel).
  static bool Covered();
  GameData* Record() const;
  int Beds() const;
};
