// The clock that times a play period for the analytics counters: the welcome-back panel owns the
// tamper-resistant clock and implements this, so the services layer needs no game header.
#pragma once

class AnalyticsClock {
 public:
  virtual ~AnalyticsClock() = default;
  /// Period start = now on the tamper-resistant clock.
  virtual void Analytics_StartTime() = 0;
  /// Measures the period since the start, when the clock moved forward.
  virtual void Analytics_EndTime() = 0;
};
