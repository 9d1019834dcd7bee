// Camera-facing sign: every frame the object looks along the line from the main camera through
// it, so its front points away from the viewer and a sign drawn on its back reads toward them.
#pragma once

#include "engine/core/Component.h"

class Look_At : public Component {
 public:
  void Update() override;
};
