// Puts the rate prompt up at the two moments the game's progress marks for it: when "Rate_Us"
// turns 123 (the player closed a new mission past the third one) and, after a remind-later, when
// it turns 124 (the next area opened). A value found at start shows nothing, so a restart never
// greets the player with the prompt, and a choice of stars is never asked again.
#pragma once

#include "engine/core/Component.h"

class GameObject;

class RatePromptCue : public Component {
 public:
  /// The prompt's panel (the one the rate component sits on).
  GameObject* panel = nullptr;

  void Start() override;
  void Update() override;

 private:
  int m_last = 0;
};
