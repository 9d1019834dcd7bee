// A soft dark disc on the floor under an object: cheap grounding for characters and flying
// items. It stays on the floor and fades as the object rises.
#pragma once

#include "engine/model/RenderRegistry.h"

class BlobShadow : public RenderComponent {
 public:
  BlobShadow() : RenderComponent(Kind::Shadow) {}
  explicit BlobShadow(float r) : BlobShadow() { radius = r; }

  float radius = 0.5f;
  float opacity = 0.45f;
  /// Height of the floor the shadow lies on.
  float groundY = 0.0f;
  /// Height above the floor at which the shadow has faded out.
  float fadeHeight = 6.0f;
};
