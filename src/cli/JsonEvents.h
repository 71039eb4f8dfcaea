#pragma once

#include "cli/RunObserver.h"

#include <QHash>

// JSON Lines on standard output for scripts, one object per event, each with "event":
//   {"event":"started","job":0,"source":"...","target":"..."}
//   {"event":"progress","job":0,"percent":42}            (when the percentage changes)
//   {"event":"left-out","job":0,"source":"...","text":"left out: ..."}
//       (what the target will not hold of its source; the file still converts)
//   {"event":"converted"|"failed"|"interrupted"|"skipped","job":0,"source":"...","target":"..."}
//       failed adds "reason"
//   {"event":"finished","total":4,"converted":3,"failed":1,"refused":0,
//    "interrupted":false}
// Failures are also named on standard error, as in every other mode.
class JsonEvents final : public RunObserver {
public:
    using RunObserver::RunObserver;

    void jobStarted(int job) override;
    void jobProgress(int job, int percent) override;
    void jobLeftOut(int job, const QString& line) override;
    void jobFinished(int job, JobOutcome outcome, const RunTally& tally) override;
    void runFinished(const RunTally& tally) override;

private:
    QHash<int, int> shownPercent_;
};

// A job's outcome as the "event" of its JSON line: English in every language.
QString jsonOutcomeName(JobOutcome outcome);
