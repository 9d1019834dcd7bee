// One of a tub's own pets: it walks from the tub's spawn point to the tub, jumps in, is bathed,
// jumps out, leaves a money pile and walks back, where it hides until the tub calls it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Animator;
class Bath_Tube;
class GameObject;
class NavAgent;
class ParticleBurst;
class Transform;

enum class puppyWork { none = 0, GoBath = 1, Bath = 2, afterBath = 3 };

class TubPuppy : public Component {
 public:
  /// It jumps in this close to the tub's point, and hides this close to the spawn point.
  static constexpr float kJumpInDistance = 6.5f;
  static constexpr float kHomeDistance = 10.0f;
  /// The jump: this high, up in kRiseSeconds while it crosses over in kJumpSeconds.
  static constexpr float kJumpHeight = 75.0f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kJumpSeconds = 1.0f;
  /// In the tub it sits this far below the tub's position.
  static constexpr float kSinkDepth = 10.0f;
  static constexpr float kBathSeconds = 3.0f;
  /// The money pile appears this high above the pet.
  static constexpr float kPileHeight = 9.0f;

  puppyWork Puppy_Work = puppyWork::none;
  Bath_Tube* Main_parent = nullptr;
  Transform* Target = nullptr;
  NavAgent* Agent = nullptr;
  Animator* animator = nullptr;
  ParticleBurst* GemsParticl = nullptr;
  GameObject* Notice = nullptr;

  void Awake() override;
  void Update() override;

  /// Starts the walk to the target.
  void Set_Destintion();
  /// The bath, then the jump out and the walk back.
  Routine Set_Home();
  /// Leaves a money pile worth the extra-income value per note.
  void GiveMoney();

 private:
  void Anim(const char* trigger);
  void JumpIn();
  void Face(const Transform& to);
};
