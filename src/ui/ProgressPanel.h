#pragma once

#include "engine/BatchEngine.h"

#include <QList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class SettingsKey;

// The panel at the window's foot: the status line, the current file's and the whole run's
// progress bars (the latter with the time left once the run can estimate it), Start, Stop,
// Pause and the number of simultaneous conversions. It follows the batch engine's signals;
// Stop and Pause act on the engine directly. Start only asks (startRequested): the window
// decides what a run takes.
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    // The engine must outlive the panel.
    ProgressPanel(BatchEngine& batch, QWidget* parent);

    int simultaneousConversions() const;
    // A stored count out of this machine's range is pulled into it; a value of the wrong type
    // keeps the current count.
    void restoreSettings(SettingsKey& key);
    void saveSettings(SettingsKey& key) const;

    // Whether Start is offered (outside a run).
    void setStartEnabled(bool enabled);
    // During a run only Stop and Pause take input.
    void setRunActive(bool active);
    // Both bars back to 0.
    void resetBars();
    // The engine is about to start a run: the panel follows it from its first job.
    void followRun();
    // The run is over: the status line shows the given text and the time left goes.
    void showRunEnded(const QString& statusText);
    // The run was abandoned: the panel stops following it and leaves what it shows.
    void stopFollowingRun();

signals:
    void startRequested();

private:
    void arrangeControls();
    void stopRun();
    void togglePause();
    void jobStarted(int job);
    void jobProgressChanged(int job, int jobPercent, int runPercent);
    void jobFinished(int job);
    void nameCurrentJob(int job);
    void showOverallProgress(int percent);

    BatchEngine& batch_;
    QList<int> runningJobs_; // the jobs whose encoder runs, in the order they started
    int shownJob_ = -1;      // the job that the status line names and the current bar follows
    QTimer* clock_;          // refreshes the time left while a run goes on

    QLabel* statusCaption_;
    QLabel* status_;
    QLabel* currentCaption_;
    QProgressBar* currentBar_;
    QLabel* overallCaption_;
    QProgressBar* overallBar_;
    QPushButton* startButton_;
    QPushButton* stopButton_;
    QPushButton* pauseButton_;
    QLabel* simultaneousCaption_;
    QSpinBox* simultaneous_;
};
