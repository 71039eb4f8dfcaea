#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// How a conversion run ended.
enum class RunOutcome {
    Completed,
    CompletedWithErrors,
    Interrupted,
    Abandoned, // ended before it began its work or because the window closes: no report
};

// Tells the desktop about the runs of one window: the run's overall progress on the task
// bar entry while it goes, and a notification of how it ended when the window is not the
// active window (a long run ends while the user works elsewhere; a user who is looking at
// the window sees the report box and needs nothing more). Calls out of order are harmless:
// progress outside a run and a second end of the same run are ignored.
class RunNotifier {
public:
    explicit RunNotifier(QWidget* window);

    void runStarted();
    // fraction of the whole run done, 0 to 1.
    void progressChanged(double fraction);
    void runEnded(RunOutcome outcome, int convertedCount);

private:
    QPointer<QWidget> window_;
    bool running_ = false;
    int shownPercent_ = -1; // the task bar is told only when the whole percentage changes
};
