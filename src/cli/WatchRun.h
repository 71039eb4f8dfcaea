#pragma once

#include "cli/ConvertRequest.h"
#include "engine/BatchEngine.h"

class MediaProber;

// pellora-convert --watch: watches the request's folders and converts what is there and what
// arrives, each file as a run of `conversion` with that file alone, until SIGINT or SIGTERM.
// The first signal ends it cleanly: running encoders end, their part-written targets go,
// and their files are converted at the next start; a second ends the encoders at once.
// Returns the exit status: 128 + the signal's number, or 1 when nothing can be watched.
// Raises a UsageError for watch options that cannot be used.
int runWatch(const ConvertRequest& request, const BatchPlan& conversion, const MediaProber& prober);
