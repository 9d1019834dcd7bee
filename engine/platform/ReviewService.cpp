#include "engine/platform/ReviewService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
ReviewService::Settings& Defaults() {
  static ReviewService::Settings s;
  return s;
}
}  // namespace

const char* ReviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::None:
      return "none";
    case ReviewError::Unavailable:
      return "unavailable";
    case ReviewError::InvalidTicket:
      return "invalid ticket";
  }
  return "?";
}

ReviewService::ReviewService(Scene& scene) : m_scene(&scene), m_settings(Defaults()) {}

void ReviewService::SetDefaultSettings(const Settings& settings) {
  Defaults() = settings;
}
ReviewService::Settings ReviewService::DefaultSettings() {
  return Defaults();
}

std::shared_ptr<const ReviewOperation> ReviewService::RequestReviewFlow(Callback done) {
  ++m_ticketRequests;
  auto op = std::make_shared<ReviewOperation>();
  Schedule(m_settings.ticketTicks, false, op, std::move(done));
  return op;
}

std::shared_ptr<const ReviewOperation> ReviewService::LaunchReviewFlow(ReviewTicket ticket, Callback done) {
  auto op = std::make_shared<ReviewOperation>();
  auto it = std::find(m_openTickets.begin(), m_openTickets.end(), ticket.id);
  if (!ticket.valid() || it == m_openTickets.end()) {
    // Answered at once: there is nothing to show, and waiting would only delay the caller.
    op->isDone = true;
    op->error = ReviewError::InvalidTicket;
    Log::Warning("review: flow not launched (invalid ticket)");
    if (done) done(*op);
    return op;
  }
  m_openTickets.erase(it);
  Schedule(m_settings.flowTicks, true, op, std::move(done));
  return op;
}

void ReviewService::RequestReview(std::function<void(bool shown)> done) {
  RequestReviewFlow([this, done](const ReviewOperation& ticketOp) {
    if (ticketOp.error != ReviewError::None) {
      if (done) done(false);
      return;
    }
    LaunchReviewFlow(ticketOp.ticket, [done](const ReviewOperation& flow) {
      if (done) done(flow.error == ReviewError::None);
    });
  });
}

void ReviewService::Schedule(int ticks, bool isFlow, std::shared_ptr<ReviewOperation> op, Callback done) {
  Pending p{m_scene->tick() + std::max(ticks, 0), isFlow, std::move(op), std::move(done)};
  if (ticks <= 0) {
    Answer(p);
    return;
  }
  m_pending.push_back(std::move(p));
}

void ReviewService::Answer(Pending& p) {
  ReviewOperation& op = *p.op;
  if (p.isFlow) {
    ++m_flowsShown;
    Log::Info("review: flow finished");
  } else if (m_settings.available) {
    op.ticket.id = m_nextTicket++;
    m_openTickets.push_back(op.ticket.id);
    Log::Info("review: ticket granted");
  } else {
    op.error = ReviewError::Unavailable;
    Log::Info("review: service unavailable");
  }
  op.isDone = true;
  if (p.done) p.done(op);
}

void ReviewService::Tick() {
  const std::int64_t now = m_scene->tick();
  // Take the due ones out first: their callbacks may schedule new requests.
  std::vector<Pending> due;
  for (size_t i = 0; i < m_pending.size();) {
    if (m_pending[i].dueTick <= now) {
      due.push_back(std::move(m_pending[i]));
      m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (Pending& p : due) Answer(p);
}
