// A swaying column like the player's item column, for whatever the scene lays in `Stack_R`. It
// moves nothing by itself: only a call to Draw_R sways the column.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class SatckManger : public Component {
 public:
  /// Sets each transform's local x to amplitude * sin(y * frequency * 2 pi + t * movementSpeed),
  /// negated when Is_Left; y is its local height, t the game time in seconds.
  void Draw_R();

  std::vector<Transform*> Stack_R;
  int points = 0;
  float amplitude = 1;
  /// Sway cycles per unit of height.
  float frequency = 1;
  /// Radians per second.
  float movementSpeed = 1;
  float radians = 0;
  bool Is_Left = false;
};
