#include "engine/platform/ScreenState.h"

#include <algorithm>

void ScreenState::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  m_pendingResize = true;
}

void ScreenState::Tick() {
  m_resizedThisTick = m_pendingResize;
  m_pendingResize = false;
}
