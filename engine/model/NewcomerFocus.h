// Turns a follow camera toward whichever of its watched objects came into the scene last (was
// hidden and is shown), so a camera shown for a newcomer finds it walking in. It lives on an
// object that stays active, since the camera it steers is hidden most of the time.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class FollowCamera;
class GameObject;

class NewcomerFocus : public Component {
 public:
  FollowCamera* camera = nullptr;
  std::vector<GameObject*> watched;

  void Start() override;
  /// After the updates, so a newcomer shown by this frame's input is in view the same frame.
  void LateUpdate() override;

 private:
  std::vector<bool> m_wasActive;
};
