#pragma once

#include "cli/RunObserver.h"
#include "engine/BatchEngine.h"

#include <memory>
#include <vector>

// Exit statuses of pellora-convert.
namespace ExitStatus {
inline constexpr int converted = 0;  // every file converted
inline constexpr int someFailed = 1; // a file failed or was refused, or the run could not start
inline constexpr int usage = 2;      // the command line cannot be run as given
// Ended by a signal: 128 + its number, as a shell reports it (130 for Ctrl-C).
inline constexpr int signalBase = 128;
} // namespace ExitStatus

// One run of the batch engine from the terminal, until it has ended. The plan keeps no
// output of a job ended by an interruption. The first SIGINT or SIGTERM interrupts the run:
// every running encoder is ended (its partial file removed) and no further file starts; a
// second one ends the encoders at once. Either way no encoder outlives run().
class ConvertRun {
public:
    enum class Display { Live, Lines, Quiet, Json };

    // Runs the plan and returns the exit status; `refused` counts inputs that never became
    // jobs, which make the run one with failures.
    static int run(BatchPlan plan, Display display, int refused);
};
