// Connects the game to the channel SDK when it starts: registers the login and initialisation
// callbacks and requests the splash advert once per run. One per run; a second one (a scene
// reload) takes itself out at once.
#pragma once

#include "engine/core/Component.h"

class FirstIn : public Component {
 public:
  static FirstIn* Instance;

  ~FirstIn() override;
  void Awake() override;
  /// Becomes the instance, or, when one exists already, takes this object out of the game.
  /// False in the second case.
  bool Init();

  /// This one lost to an earlier instance and does nothing.
  bool duplicate() const { return m_duplicate; }

 private:
  bool m_duplicate = false;
};
