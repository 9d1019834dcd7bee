#include "app/Autoplay.h"

#include "app/GameApp.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "scene/AutoPlayer.h"

Autoplay::Autoplay(GameApp& app, std::function<void(const std::string&)> report)
    : m_app(app), m_player(std::make_unique<AutoPlayer>(app.scene())), m_report(std::move(report)) {}

Autoplay::~Autoplay() = default;

void Autoplay::BeforeTick() {
  m_player->Step();
  const std::int64_t tick = m_app.ticks();
  if (m_report && tick > 0 && tick % (60 * kTicksPerSecond) == 0) m_report(m_player->Progress());
}

void Autoplay::Run(std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) {
    BeforeTick();
    m_app.Tick();
  }
}
