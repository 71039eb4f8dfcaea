#pragma once

#include "engine/EncoderLog.h"
#include "engine/RunState.h"
#include "engine/StreamPlan.h"
#include "engine/TargetClearance.h"
#include "engine/TimeLeft.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

class EncoderJob;
class EncoderWriteErrorWatch;

// One file of a run: its path and its duration (0 when it could not be read).
struct BatchJob {
    QString source;
    float seconds = 0;
};

// Everything a run needs, as a plain snapshot taken when it starts.
struct BatchPlan {
    QString programDir;        // the program folder with the encoder, ending with '/'
    QString options;           // the encoder's option text (buildEncoderArguments)
    QString targetDir;         // the existing target folder, ending with '/'
    QString extension;         // the targets' extension
    int simultaneous = 1;      // how many encoders may run at once
    QList<BatchJob> jobs;      // in the order they start
    QStringList listedSources; // every file the user listed: never deleted or written
    // What a job ended by Stop leaves: its file at the target (the window, where Stop means
    // "finish early"), or nothing (a terminal's Ctrl-C, where a cut file is of no use).
    bool keepStoppedTargets = true;
    // Every track, subtitle, chapter, tag and cover the target holds (see StreamPlan.h),
    // planned from a look into each source when its job starts; without it the encoder
    // takes what the options alone give it (one stream of each kind).
    std::optional<StreamKeeping> keepStreams;
    // Target paths the run treats as taken by someone else, as if an earlier job of the run
    // had written them: a job whose target is one of them gets the next free name.
    QStringList takenTargets;
};

enum class JobOutcome {
    Converted, // the encoder succeeded, or was ended by Stop; its file is at the target
    Failed,    // the row stays in the list and the run reports errors
    Skipped,   // the source was gone when its turn came: the row stays, no error
    Stopped,   // ended by Stop in a plan that keeps no stopped targets: nothing was written
};

// A conversion run of many files, up to plan.simultaneous encoders at once, driven by the
// event loop: nothing here waits, except abort(). Each job gets its own target path within
// the run ("clip (2).mp4" when an earlier job of the run wrote "clip.mp4"); an old file at
// that path is replaced, but never a listed source (see clearOldTarget). The encoder
// writes into a private folder inside the target folder, created exclusively for the run,
// and its file is renamed into place when it has ended: nothing planted at the target's
// name can redirect the encoder's writing. All jobs append to one log in the target
// folder, each in whole lines. When the plan keeps every stream, a job first reads its
// source's streams on a worker thread; the files its encoder reads beside the source (a
// cover) are written into the private folder and removed when the job ends, and what the
// target cannot hold is written to the log and told by streamsLeftOut().
class BatchEngine : public QObject {
    Q_OBJECT
public:
    // The report's text for a file the encoder failed on (before its translation).
    static const char* const failedConversionText;

    explicit BatchEngine(QObject* parent = nullptr);
    ~BatchEngine() override; // aborts a running run

    // Starts a run; the first jobs start when control returns to the event loop.
    void start(const BatchPlan& plan);

    // Every encoder running at this moment is asked to end (its job counts as converted);
    // the run goes on with the next files. A paused run is resumed first.
    void requestStop();

    // Stop for the whole run: every running encoder is asked to end and no further job
    // starts; finished() follows once they have ended. Jobs never started get no event.
    void interrupt();

    // Suspends every running encoder (its whole group) and starts no further job, and the
    // time-left clock stands still; false continues them.
    void setPaused(bool paused);

    // Ends every encoder now and waits for them, for a window that closes during a run.
    // The run ends without finished().
    void abort();

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    int runningJobs() const;
    const BatchPlan& plan() const { return plan_; }
    // The run's report: errors, the last error text, whether Stop was pressed.
    const RunState& state() const { return state_; }
    // The target path a started job writes; empty before it starts.
    QString targetOf(int job) const { return targets_.value(job); }

    // The estimated time left, once there is something to estimate from.
    std::optional<double> secondsLeft() const;

signals:
    void jobStarted(int job); // targetOf(job) is known from here on
    // The job's progress bar position (a percentage that may exceed 100) and the run's.
    void progressChanged(int job, int jobPercent, int runPercent);
    // What the job's target will not hold of its source: "left out: ..." (leftOutLine).
    void streamsLeftOut(int job, const QString& line);
    void jobFinished(int job, JobOutcome outcome);
    void finished();

private:
    struct Running;
    void launchMore();
    void launch(int job);
    void readStreams(Running& running);
    void streamsRead(Running& running, const std::optional<SourceStreams>& streams);
    void startEncoder(
        Running& running, const EncoderInvocation& invocation, const QString& leftOut = {});
    std::unique_ptr<Running> takeRunning(const Running& running);
    // A job whose encoder never ran (a side file or the start failed): it fails, and the
    // next job starts.
    void failBeforeEncoding(Running& running);
    void removeSideFiles(const Running& running);
    void handleOutput(Running& running, const QString& text);
    void jobEnded(EncoderJob* encoder, bool succeeded);
    // The job failed, whatever step failed: its row stays and the run's error text becomes
    // failedConversionText.
    void fail(int job);
    QString claimTarget(int job);
    double mediaSecondsDone() const;

    BatchPlan plan_;
    RunState state_;
    SourceNames sourceNames_;
    std::unique_ptr<QTemporaryDir> staging_;
    std::optional<EncoderLog> log_;
    std::vector<std::unique_ptr<Running>> active_; // the jobs whose encoder runs
    QSet<QString> usedTargets_; // case-folded, so that no two jobs meet on any file system
    QList<QString> targets_;
    ConvertingClock clock_;
    int nextJob_ = 0;
    bool running_ = false;
    bool paused_ = false;
};
