// The in-app review prompt, in the two steps a phone's store service has: ask for a review
// ticket, then launch the review flow with it. There is no store on a desktop, so the service
// answers by itself after a configurable number of ticks (0 = in the call itself, which the
// headless runner uses) and logs each answer.
//
// A timed sequence that waits for an answer should hold the returned operation, not capture its
// own locals in a callback: a sequence ends for good when its object is deactivated, and the
// answer may come after that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

enum class ReviewError { None, Unavailable, InvalidTicket };

const char* ReviewErrorName(ReviewError error);

/// Returned by a granted ticket request; good for one flow.
struct ReviewTicket {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
};

/// One pending or finished request. `ticket` is set when a ticket request succeeds.
struct ReviewOperation {
  bool isDone = false;
  ReviewError error = ReviewError::None;
  ReviewTicket ticket;
};

class ReviewService : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;

  struct Settings {
    int ticketTicks = 30;   // until a ticket request is answered
    int flowTicks = 60;     // until a launched flow reports it finished
    bool available = true;  // false: every ticket request fails with Unavailable
  };

  using Callback = std::function<void(const ReviewOperation&)>;

  explicit ReviewService(Scene& scene);
  /// Answers the requests that are due, oldest first.
  void Tick() override;

  std::shared_ptr<const ReviewOperation> RequestReviewFlow(Callback done = {});
  /// Fails with InvalidTicket for a ticket this service did not grant or that was already used.
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(ReviewTicket ticket, Callback done = {});
  /// Both steps; `done(true)` once the flow finished, `done(false)` when no ticket was granted.
  void RequestReview(std::function<void(bool shown)> done = {});

  void SetSettings(const Settings& settings) { m_settings = settings; }
  const Settings& settings() const { return m_settings; }
  /// Settings new scenes start with.
  static void SetDefaultSettings(const Settings& settings);
  static Settings DefaultSettings();

  int ticketRequests() const { return m_ticketRequests; }
  int flowsShown() const { return m_flowsShown; }
  bool HasPending() const { return !m_pending.empty(); }

 private:
  struct Pending {
    std::int64_t dueTick;
    bool isFlow;
    std::shared_ptr<ReviewOperation> op;
    Callback done;
  };
  void Schedule(int ticks, bool isFlow, std::shared_ptr<ReviewOperation> op, Callback done);
  void Answer(Pending& p);

  Scene* m_scene;
  Settings m_settings;
  std::vector<Pending> m_pending;
  std::vector<std::uint64_t> m_openTickets;
  std::uint64_t m_nextTicket = 1;
  int m_ticketRequests = 0;
  int m_flowsShown = 0;
};
