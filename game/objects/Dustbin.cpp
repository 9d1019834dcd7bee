/*
 * Makes a dumped item vanish at once by zero scale, then hops it into the bin in 0.1 s, before
 * For_Infinity's 0.2 s delay ends and parks it.
 */
#include "game/objects/Dustbin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/Tween.h"
#include "game/objects/Object_Disable.h"

void Dustbin::Get_Item(Transform& pos) {
  pos.SetLocalScale(Vector3::Zero());
  if (auto* item = pos.gameObject().GetComponent<Object_Disable>()) item->For_Infinity();
  Tween::Move(pos, transform().Position(), kSwallowSeconds).SetEase(Ease::Linear);
}

Collider* Dustbin::BinCollider() const {
  if (auto* capsule = gameObject().GetComponent<CapsuleCollider>()) return capsule;
  return gameObject().GetComponent<Collider>();
}
