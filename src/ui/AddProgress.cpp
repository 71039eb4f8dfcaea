#include "ui/AddProgress.h"

#include <QCoreApplication>

#include <limits>

namespace {

// The window repaints and the dialog's Cancel answers at least this often.
constexpr qint64 kEventLoopIntervalMs = 16;
// Adding that takes longer than this shows the progress dialog.
constexpr int kShowProgressAfterMs = 500;

} // namespace

AddProgress::AddProgress(QWidget* owner, ProbeQueue& queue, int fileCount)
    : queue_(queue)
    , dialog_(QCoreApplication::translate("AddProgress", "Adding files to the list..."),
          QCoreApplication::translate("AddProgress", "Cancel"), 0, fileCount, owner)
{
    dialog_.setObjectName(QStringLiteral("addProgress"));
    dialog_.setWindowTitle(QCoreApplication::translate("AddProgress", "Adding Files"));
    dialog_.setWindowModality(Qt::WindowModal);
    // The dialog's own timer would count the time a message box waits for the user, so it
    // is shown by showDialogIfSlow() instead.
    dialog_.setMinimumDuration(std::numeric_limits<int>::max());
    dialog_.setValue(0);
    QObject::connect(&queue_, &ProbeQueue::outcomeReady, &waiting_, &QEventLoop::quit);
    QObject::connect(&dialog_, &QProgressDialog::canceled, &waiting_, &QEventLoop::quit);
    QObject::connect(&showCheck_, &QTimer::timeout, &showCheck_, [this] { showDialogIfSlow(); });
    showCheck_.start(kEventLoopIntervalMs * 4);
    sinceEventLoop_.start();
    sinceStart_.start();
}

void AddProgress::showMessage(const std::function<void()>& show)
{
    QElapsedTimer shown;
    shown.start();
    showingMessage_ = true;
    show();
    showingMessage_ = false;
    messageTimeMs_ += shown.elapsed();
    sinceEventLoop_.restart();
}

void AddProgress::showDialogIfSlow()
{
    if (showingMessage_ || dialog_.isVisible() || dialog_.wasCanceled())
        return;
    if (sinceStart_.elapsed() - messageTimeMs_ >= kShowProgressAfterMs) {
        dialog_.setValue(handled_);
        dialog_.show();
    }
}

std::optional<ProbeOutcome> AddProgress::next()
{
    for (;;) {
        if (dialog_.wasCanceled())
            return std::nullopt;
        if (std::optional<ProbeOutcome> outcome = queue_.takeNext())
            return outcome;
        // A wake-up posted after takeNext() found nothing is delivered by exec() and ends it.
        waiting_.exec();
        sinceEventLoop_.restart();
    }
}

void AddProgress::advance()
{
    ++handled_;
    if (sinceEventLoop_.elapsed() >= kEventLoopIntervalMs)
        letEventLoopRun();
}

void AddProgress::letEventLoopRun()
{
    dialog_.setValue(handled_);
    QCoreApplication::processEvents();
    sinceEventLoop_.restart();
}
