/*
 * Passes tick, pause and quit on to the store; resuming commits like a tick.
 */
#include "engine/store/StoreSystem.h"

StoreSystem::StoreSystem(Scene& /*scene*/) {}

void StoreSystem::Tick() {
  m_store.Commit();
}

void StoreSystem::OnPause(bool paused) {
  if (paused)
    m_store.Suspend();
  else
    m_store.Commit();
}

void StoreSystem::OnQuit() {
  m_store.Flush();
}
