/*
 * Registers components in one list per kind, each remembering its slot so that removal needs no
 * search.
 */
#include "engine/model/RenderRegistry.h"

void RenderComponent::OnEnable() {
  scene().System<RenderRegistry>().Add(*this);
}

void RenderComponent::OnDisable() {
  scene().System<RenderRegistry>().Remove(*this);
}

void RenderRegistry::Add(RenderComponent& c) {
  if (c.m_slot >= 0) return;
  auto& list = m_lists[static_cast<int>(c.m_kind)];
  c.m_slot = static_cast<int>(list.size());
  list.push_back(&c);
}

void RenderRegistry::Remove(RenderComponent& c) {
  if (c.m_slot < 0) return;
  auto& list = m_lists[static_cast<int>(c.m_kind)];
  // The last entry fills the gap. Clearing the slot must come last, since the removed component
  // may itself be that entry.
  RenderComponent* last = list.back();
  list[static_cast<size_t>(c.m_slot)] = last;
  last->m_slot = c.m_slot;
  list.pop_back();
  c.m_slot = -1;
}
