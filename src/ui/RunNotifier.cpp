/*
 * Mirrors one window's run on the desktop. runStarted arms the notifier and shows 0 percent.
 * progressChanged rounds the fraction down to whole percents and passes on only changes. runEnded
 * hides the task bar progress and sends a notification unless the run was abandoned or the window
 * is active. The running_ flag is the state all three share, and it is what makes calls out of
 * order harmless.
 */
#include "ui/RunNotifier.h"

#include "platform/DesktopNotifications.h"
#include "platform/TaskBarProgress.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

QString summaryText(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::CompletedWithErrors:
        return QCoreApplication::translate("RunNotifier", "Conversion finished with errors");
    case RunOutcome::Interrupted:
        return QCoreApplication::translate("RunNotifier", "Conversion interrupted");
    case RunOutcome::Completed:
    case RunOutcome::Abandoned: // never announced
        break;
    }
    // Completed, and Abandoned (which runEnded never announces), fall through to the success
    // summary.
    return QCoreApplication::translate("RunNotifier", "Conversion completed successfully");
}

QString convertedText(int convertedCount)
{
    if (convertedCount == 1)
        return QCoreApplication::translate("RunNotifier", "1 file converted.");
    return QCoreApplication::translate("RunNotifier", "%1 files converted.").arg(convertedCount);
}

} // namespace

RunNotifier::RunNotifier(QWidget* window)
    : window_(window)
{
}

void RunNotifier::runStarted()
{
    running_ = true;
    // Reset so that the new run's 0 percent differs from the stored value and always reaches the
    // task bar.
    shownPercent_ = -1;
    progressChanged(0.0);
}

void RunNotifier::progressChanged(double fraction)
{
    if (!running_)
        return;
    // The fraction is clamped first; 0.999 gives 99, so 100 percent shows only once the fraction
    // reaches 1.
    const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    showTaskBarProgress(percent / 100.0);
}

void RunNotifier::runEnded(RunOutcome outcome, int convertedCount)
{
    if (!running_)
        return;
    running_ = false;
    hideTaskBarProgress();
    // The task bar is cleared before this test, so an abandoned run also loses its progress. A
    // window already destroyed leaves the QPointer null, counts as not active, and gets the
    // notification.
    if (outcome == RunOutcome::Abandoned || (window_ && window_->isActiveWindow()))
        return;
    sendDesktopNotification(summaryText(outcome), convertedText(convertedCount));
}
