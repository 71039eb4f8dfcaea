#pragma once

#include "engine/BatchEngine.h"

#include <QString>

// The tally of a run, as the observers and the exit status see it.
struct RunTally {
    int total = 0;
    int converted = 0;
    int failed = 0;
    int stopped = 0;
    int refused = 0; // named inputs that never became jobs
    bool interrupted = false;
};

// What a run tells the user: one implementation per way of telling (a live display on a
// terminal, plain lines, JSON Lines). Events arrive on the main thread in the order the
// batch engine emits them; the engine is there for paths and the time left.
class RunObserver {
public:
    explicit RunObserver(const BatchEngine& engine)
        : engine_(engine)
    {
    }
    virtual ~RunObserver() = default;

    virtual void jobStarted(int job) = 0;
    virtual void jobProgress(int job, int percent) = 0;
    // line: what the job's target will not hold of its source ("left out: ...").
    virtual void jobLeftOut(int job, const QString& line) = 0;
    virtual void jobFinished(int job, JobOutcome outcome, const RunTally& tally) = 0;
    virtual void runFinished(const RunTally& tally) = 0;

protected:
    const QString& sourceOf(int job) const { return engine_.plan().jobs[job].source; }
    QString targetOf(int job) const { return engine_.targetOf(job); }
    // The same for a line of text (see printablePath).
    QString shownSource(int job) const;
    QString shownTarget(int job) const;
    // "<source>: <reason> See <log> for details." for a failed job.
    QString failureText(int job) const;
    // "<source>: left out: ..." for a job whose target will not hold everything.
    QString leftOutText(int job, const QString& line) const;

    const BatchEngine& engine_;
};
