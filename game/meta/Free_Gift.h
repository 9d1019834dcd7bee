// Timed gifts: puts the two offer pickups at random active spawn points on a fixed rhythm, and
// applies the power-ups those offers grant (infinite carrying stack, hover-board speed, double
// income, piggy-bank coins). The timed ones run in two HUD timer slots that count down and take
// the power-up back when they run out. Sits on the game manager's object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class GameData;
class GameObject;
class Image;
class PlayerData;
class Text;
class Transform;

class Free_Gift : public Component {
 public:
  static constexpr float kFirstWait = 220;
  static constexpr float kShownSeconds = 240;
  static constexpr float kHiddenSeconds = 5;
  static constexpr int kPiggyBankCoins = 100;

  /// Power-up numbers (`Count`).
  static constexpr int kInfinity = 1;
  static constexpr int kSpeed = 2;
  static constexpr int kDoubleMoney = 3;
  static constexpr int kPiggyBank = 4;

  std::vector<Transform*> Spwne_Pos;
  /// The two offer pickups.
  std::vector<GameObject*> Spwne_Item;
  /// Working list: the spawn points active at the last placement.
  std::vector<Transform*> My_pos;

  float timeRemaining1 = 10;
  bool timerIsRunning1 = false;
  int Count1 = 0;
  GameObject* Fill1 = nullptr;
  Text* Timer_Text1 = nullptr;
  std::string Timer_String1;
  Image* Time1Img = nullptr;
  /// Icon sprites indexed by power-up number.
  std::vector<std::string> Time1Sprite;
  Tween Time1Tween;

  float timeRemaining2 = 10;
  bool timerIsRunning2 = false;
  int Count2 = 0;
  GameObject* Fill2 = nullptr;
  Text* Timer_Text2 = nullptr;
  std::string Timer_String2;
  Image* Time2Img = nullptr;
  std::vector<std::string> Time2Sprite;
  Tween Time2Tween;

  /// The player's carry stack, found at start from the game manager's player.
  PlayerData* Player = nullptr;
  /// The joystick canvas, hidden by the offer popups.
  GameObject* Canvs_Joystick = nullptr;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  void Start() override;
  void Update() override;

  /// Grants power-up `Count` for `Timer` seconds (the piggy bank is untimed).
  void Call_MethodAd(float Timer, int Count);
  void Start_Timer(float Time_value, int count);
  /// Takes power-up `count` back.
  void Stop_Timer(int count);
  void DisplayTime(float timeToDisplay);
  void DisplayTime2(float timeToDisplay);
  void Set_Pos();
  Routine PlaceItem(bool IS_Check);

  /// "mm:ss" of whole seconds.
  static std::string FormatTime(float seconds);

 private:
  GameData* Record() const;
  void SaveRecord();
  void SetHover(bool on);
  void Claim(int slot, float Time_value, int count);

  static constexpr std::uint64_t kPlaceSeed = 0x9e37'79b9'7f4a'7c15ULL;
  Random m_random;
};
