#pragma once

#include "media/ProbeQueue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <functional>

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
    // Shows a modal message box. The time the box waits for the user does not count as
    // adding time, and the progress dialog never appears over the box.
    void showMessage(const std::function<void()>& show);

private:
    void letEventLoopRun();
    // Shows the progress dialog once adding (without message boxes) took longer than a moment.
    void showDialogIfSlow();

    ProbeQueue& queue_;
    QProgressDialog dialog_;
    QEventLoop waiting_;
    QElapsedTimer sinceEventLoop_;
    QElapsedTimer sinceStart_;
    QTimer showCheck_;
    qint64 messageTimeMs_ = 0;
    bool showingMessage_ = false;
    int handled_ = 0;
};
