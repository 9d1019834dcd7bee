// Advert hook of the mission-complete popup: big native advert while shown, banner when hidden.
#pragma once

#include "engine/core/Component.h"

class CompleteTargetPanel : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
