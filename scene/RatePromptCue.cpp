/*
 * Polls one saved preference on each Update and opens the panel only when it changes to one of two
 * values, remembering the last one seen.
 */
#include "scene/RatePromptCue.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/Area_Manager.h"

void RatePromptCue::Start() {
  m_last = PlayerPrefs::GetInt(PrefKeys::Rate_Us);
}

void RatePromptCue::Update() {
  const int now = PlayerPrefs::GetInt(PrefKeys::Rate_Us);
  if (now == m_last) return;
  m_last = now;
  if ((now == PrefKeys::kDone || now == Area_Manager::kRateAreaDone) && panel) panel->SetActive(true);
}
