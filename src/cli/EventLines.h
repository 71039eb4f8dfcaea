#pragma once

#include "cli/RunObserver.h"

// Plain lines on standard error, one per event, for logs and pipes: "started <source>",
// "<source>: left out: ...", "converted <source> -> <target>", "failed ...", and a closing
// tally. Quiet keeps only the
// failures.
class EventLines final : public RunObserver {
public:
    EventLines(const BatchEngine& engine, bool quiet)
        : RunObserver(engine)
        , quiet_(quiet)
    {
    }

    void jobStarted(int job) override;
    void jobProgress(int, int) override { }
    void jobLeftOut(int job, const QString& line) override;
    void jobFinished(int job, JobOutcome outcome, const RunTally& tally) override;
    void runFinished(const RunTally& tally) override;

private:
    bool quiet_;
};

// The closing line of a run: "3 of 4 files converted, 1 failed." and so on.
QString tallyText(const RunTally& tally);
