// `tuftwick balance`: the autoplay bot from a fresh save on seeds 1..N at once, each run a child
// process of this same executable (the game keeps scene-wide singletons and one log per process,
// so runs cannot share one), then the report drawn from the series the runs wrote.
#pragma once

#include "app/Options.h"

/// The process exit code: 0 done, 1 a run failed (the report covers the others), 2 bad input.
int RunBalance(const Options& options);
