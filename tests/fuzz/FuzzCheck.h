// What a fuzz target does when an input breaks a rule of the game: print which rule and abort, so
// libFuzzer keeps the input as a crash and the replayer fails the test on it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "engine/core/Log.h"

#define FUZZ_CHECK(cond, what)                                                                        \
  do {                                                                                                \
    if (!(cond)) {                                                                                    \
      std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #cond); \
      std::abort();                                                                                   \
    }                                                                                                 \
  } while (0)

namespace fuzz {
/// Formats every log line (so the logging of bad input is run too) and throws it away; the fuzzer's
/// own output stays readable and fast. FUZZ_LOG=1 in the environment shows the lines instead.
inline void QuietLog() {
  static const bool once = [] {
    Log::SetLevel(LogLevel::Debug);
    if (!std::getenv("FUZZ_LOG")) Log::SetSink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}
}  // namespace fuzz
