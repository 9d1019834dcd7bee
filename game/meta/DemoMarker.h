// A tutorial step marker hides itself once the tutorial has moved past its step: the tutorial only
// ever shows the next marker and leaves the last one up, and one marker can stand for several steps
// (the first bed is bought, then gets its pet, then its owner's money).
#pragma once

#include "engine/core/Component.h"

class DemoGame;

class DemoMarker : public Component {
 public:
  /// The tutorial whose markers this is one of.
  DemoGame* Demo = nullptr;

  void LateUpdate() override;

  /// Whether the marker on `marker` belongs to the step `demo` runs now.
  static bool IsCurrent(const DemoGame* demo, const GameObject& marker);
};
