#pragma once

#include "media/ProbeQueue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>

// Paces the Add command: waits for probe outcomes while the event loop runs, lets the event
// loop run at least every few dozen milliseconds while outcomes are written into the list,
// and shows a progress dialog with Cancel when adding takes longer than a moment.
class AddProgress {
public:
    AddProgress(QWidget* owner, ProbeQueue& queue, int fileCount);

    // The next outcome, waiting for it if need be; nothing once the user cancelled.
    std::optional<ProbeOutcome> next();
    // One more file handled.
    void advance();
    // The event loop ran elsewhere just now (a modal message box).
    void eventLoopRan() { sinceEventLoop_.restart(); }

private:
    void letEventLoopRun();

    ProbeQueue& queue_;
    QProgressDialog dialog_;
    QEventLoop waiting_;
    QElapsedTimer sinceEventLoop_;
    int handled_ = 0;
};
