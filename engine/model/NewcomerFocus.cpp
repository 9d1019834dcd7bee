#include "engine/model/NewcomerFocus.h"

#include "engine/core/GameObject.h"
#include "engine/model/FollowCamera.h"

void NewcomerFocus::Start() {
  // Those already in when the scene starts (restored from a save) are nobody's newcomers.
  m_wasActive.clear();
  for (GameObject* o : watched) m_wasActive.push_back(o && o->activeInHierarchy());
}

void NewcomerFocus::LateUpdate() {
  m_wasActive.resize(watched.size(), false);
  for (std::size_t i = 0; i < watched.size(); ++i) {
    const bool active = watched[i] && watched[i]->activeInHierarchy();
    if (active && !m_wasActive[i] && camera) {
      camera->target = &watched[i]->transform();
      camera->Snap();
    }
    m_wasActive[i] = active;
  }
}
