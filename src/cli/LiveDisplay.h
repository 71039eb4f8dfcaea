#pragma once

#include "cli/RunObserver.h"

#include <QMap>
#include <QTimer>

// The live display on a terminal (standard error): one line per running file with its
// percentage, and an overall line with files done of total and the time left. It is redrawn
// in place at most ten times a second, from a timer, however often progress arrives; lines
// are cut to the terminal's width so that none wraps and the redraw stays in place.
// Failures, interruptions and what a target leaves out are written above it and stay.
class LiveDisplay final : public QObject, public RunObserver {
    Q_OBJECT
public:
    static constexpr int redrawIntervalMs = 100;

    explicit LiveDisplay(const BatchEngine& engine);

    void jobStarted(int job) override;
    void jobProgress(int job, int percent) override;
    void jobLeftOut(int job, const QString& line) override;
    void jobFinished(int job, JobOutcome outcome, const RunTally& tally) override;
    void runFinished(const RunTally& tally) override;

private:
    void redraw();
    void erase();
    QByteArray fitted(const QString& text) const;

    QMap<int, int> running_; // job -> percent, in start order
    RunTally tally_;
    int shownLines_ = 0;
    bool dirty_ = false;
    QTimer timer_;
};
