// The first-run tutorial: two typed introductions (the owner's and the pet carer's), then a fixed
// chain of guided steps. Each step shows a marker at a station, draws a line from the player to
// it and enables only that station's collider; the step ends when the station reports that the
// player did the expected thing. After the last step the tutorial marks itself done in the record,
// switches the missions on and disables its object. The game manager holds it as `Demo`; the
// loading screen switches its object on.
//
// Scene references are plain pointers the scene sets (MetaUi builds the intro panels); the step
// lists are filled by the scene builder from the tutorial's step data.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/meta/DemoTexts.h"

class AudioSource;
class Collider;
class GameData;
class GameObject;
class LineRenderer;
class Text;
class Transform;

class DemoGame : public Component {
 public:
  static constexpr float kStartDelay = 1.0f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kAfterTyping = 0.5f;
  static constexpr float kSkip2Hold = 1.0f;
  /// A step can be ended no earlier than this after it began.
  static constexpr float kCallDelay = 1.1f;
  static constexpr float kWaitingShow = 3.5f;
  static constexpr float kWaitingPop = 0.3f;
  /// Height of the guide line above the floor.
  static constexpr float kLineHeight = 10.0f;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  // Intro. The two speeches are string-table keys.
  std::string First_String;
  std::string Second_String;
  Text* Owner_text = nullptr;
  Text* Pet_Care_text = nullptr;
  GameObject* Owener_Object = nullptr;
  GameObject* PetCare_Object = nullptr;
  GameObject* Owner_Text = nullptr;
  GameObject* PetCare_Text = nullptr;
  GameObject* Skip_Button1 = nullptr;
  GameObject* Skip_Button2 = nullptr;
  AudioSource* Typing_AudioSource = nullptr;
  float DelayTime = 0.05f;
  int textCount = 0;
  bool IS_Skip1 = false;

  // Steps: one marker, one station collider and one ending event per step, in step order.
  std::vector<GameObject*> DemoObject;
  /// The station colliders, switched on one per step (each station's trigger).
  std::vector<Collider*> Collider_Object;
  /// What ends each step; a step without an entry ends on any report (see Demo_Event).
  std::vector<DemoEvent> Step_Event;
  int MainDemo_Count = 0;
  bool IS_Call = false;

  // Guide line.
  LineRenderer* Line = nullptr;
  GameObject* Player = nullptr;
  bool Is_Line = false;
  Transform* Line_A = nullptr;
  Transform* Line_B = nullptr;
  float Distance = 0;
  float Check_Dis = 30.0f;
  Vector3 tempLine_A;
  Vector3 TempLine_B;

  GameObject* Waiting_Text = nullptr;

  /// Copies the texts, pace, line distance and step events from the scene data.
  void Configure(const DemoTexts& texts);

  void Start() override;
  void LateUpdate() override;

  /// Ends the current step and starts the next. Callers call it only while IS_Call is true.
  void Main_Demo();
  /// A station's report: ends the current step when IS_Call is set and the event is the one the
  /// step waits for. True when it did.
  bool Demo_Event(DemoEvent event);
  /// The step whose ending event is awaited (index into the lists), or -1 during the intro.
  int CurrentStep() const { return MainDemo_Count - 1; }

  void Waiting_TextOpen();
  void close_Waiteng();
  void Skip_Demo1();
  void Skip_Demo2();

  void Set_Demo(int i);
  void Demo_On();
  void Temp_Petcare_Hold();
  void Call_Late();
  Routine TextType(std::string key, Text* text);
  void Line_Set();

  /// Whether the tutorial has been completed (the record's IS_Demo).
  bool Done() const;

 private:
  GameData* Record() const;
  void SetCollider(std::size_t i, bool enabled);
  void StopTypingSound();
  /// Bumped by every intro change and skip: a slide or typing started for an earlier intro step
  /// sees the change and gives up, so a skip during the slide-in cannot type over the next text.
  int m_introGen = 0;
  bool m_finished = false;
};
