// Advert hook of the new-mission popup: while the popup covers the game a big native advert
// takes the banner's place, and the banner comes back when it hides.
#pragma once

#include "engine/core/Component.h"

class NewTargetPanel : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
