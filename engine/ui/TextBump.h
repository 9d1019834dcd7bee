// A little pop on a HUD element whenever a watched label changes: a counter's icon swells and
// settles back each time the number moves, so a change is felt, not just read.
// Runs on the fixed tick; the first text it sees is taken as the starting point, not a change.
#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;
class Transform;

class TextBump : public Component {
 public:
  /// The label to watch and the element that pops (its local scale; 1 at rest).
  void Watch(Text* text, Transform* target);
  float peakScale = 1.18f;
  float seconds = 0.2f;

  void LateUpdate() override;
  bool bumping() const { return m_tick >= 0; }

 private:
  Text* m_text = nullptr;
  Transform* m_target = nullptr;
  std::string m_last;
  bool m_seen = false;
  int m_tick = -1;  // ticks into the running pop, -1 at rest
};
