// Pop-in: each time the object is shown it starts at scale 0 and, after W_Time seconds, bounces
// up to Size_Object in 0.5 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Active_Object : public Component {
 public:
  static constexpr float kPopSeconds = 0.5f;

  void OnEnable() override;

  /// Final local scale.
  Vector3 Size_Object = Vector3::One();
  /// Seconds between being shown and starting the pop.
  float W_Time = 0;

 private:
  Tween m_pop;
};
