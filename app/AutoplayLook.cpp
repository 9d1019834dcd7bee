/*
 * Names the bot's acts and traces a scene object back to the station it belongs to in one look.
 */
#include "app/AutoplayLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

const char* AutoplayActName(AutoplayAct act) {
  switch (act) {
    case AutoplayAct::Idle:
      return "idle";
    case AutoplayAct::Tutorial:
      return "tutorial";
    case AutoplayAct::Collect:
      return "collect";
    case AutoplayAct::Feed:
      return "feed";
    case AutoplayAct::TakeItem:
      return "take-item";
    case AutoplayAct::LayPet:
      return "lay-pet";
    case AutoplayAct::FetchPet:
      return "fetch-pet";
    case AutoplayAct::Buy:
      return "buy";
    case AutoplayAct::Dump:
      return "dump";
    case AutoplayAct::Serve:
      return "serve";
  }
  return "?";
}

// The parent chain is the outer loop, so the nearest ancestor that is a station wins. The result
// points into `spots` and holds only while that vector is unchanged; null means no station.
const AutoplaySpot* AutoplayLook::Find(const GameObject* object) const {
  if (!object) return nullptr;
  // A step or a trigger may point at a child of the station (a counter's pick-up trigger).
  for (const Transform* t = &object->transform(); t; t = t->Parent())
    for (const AutoplaySpot& s : spots)
      if (s.object == &t->gameObject()) return &s;
  return nullptr;
}
