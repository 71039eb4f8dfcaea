#include "ui/ProgressPanel.h"

#include "engine/ProgressParser.h"
#include "engine/TimeLeft.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "ui/Controls.h"
#include "ui/PanelMetrics.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <algorithm>

using namespace controls;

namespace {

const QString convertingText = QStringLiteral("Converting: ");
const QString pausedText = QStringLiteral("Paused.");
const QString pauseCaption = QStringLiteral("Pause");
const QString resumeCaption = QStringLiteral("Resume");
const QString plainBarFormat = QStringLiteral("%p%");

QProgressBar* progressBar(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* bar = named(new QProgressBar(parent), objectName, accessibleName);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    return bar;
}

} // namespace

ProgressPanel::ProgressPanel(BatchEngine& batch, QWidget* parent)
    : QWidget(parent)
    , batch_(batch)
{
    named(this, QStringLiteral("pnlProgress"), QStringLiteral("Progress"));
    status_ = label(this, QStringLiteral("lblNow"), QStringLiteral("Not started."));
    status_->setTextFormat(Qt::PlainText);
    statusCaption_
        = caption(this, QStringLiteral("lblNowCaption"), QStringLiteral("Status:"), status_);
    currentBar_ = progressBar(this, QStringLiteral("prgCur"), QStringLiteral("Current progress"));
    currentCaption_ = caption(
        this, QStringLiteral("lblCurrent"), QStringLiteral("Current progress:"), currentBar_);
    overallBar_ = progressBar(this, QStringLiteral("prgFul"), QStringLiteral("Overall progress"));
    overallCaption_ = caption(
        this, QStringLiteral("lblFull"), QStringLiteral("Overall progress:"), overallBar_);
    startButton_ = button(this, QStringLiteral("btnStart"), QStringLiteral("Start"));
    startButton_->setEnabled(false);
    stopButton_ = button(this, QStringLiteral("btnStop"), QStringLiteral("Stop"));
    stopButton_->setEnabled(false);
    pauseButton_ = button(this, QStringLiteral("btnPause"), pauseCaption);
    pauseButton_->setEnabled(false);
    simultaneous_ = named(new QSpinBox(this), QStringLiteral("edSimultaneous"),
        QStringLiteral("Simultaneous conversions"));
    simultaneous_->setRange(1, std::max(QThread::idealThreadCount(), 1));
    simultaneous_->setValue(1);
    simultaneousCaption_ = caption(this, QStringLiteral("lblSimultaneous"),
        QStringLiteral("Simultaneous conversions:"), simultaneous_);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);

    connect(startButton_, &QPushButton::clicked, this, &ProgressPanel::startRequested);
    connect(stopButton_, &QPushButton::clicked, this, &ProgressPanel::stopRun);
    connect(pauseButton_, &QPushButton::clicked, this, &ProgressPanel::togglePause);
    connect(clock_, &QTimer::timeout, this, [this] { showOverallProgress(-1); });
    connect(&batch_, &BatchEngine::jobStarted, this, &ProgressPanel::jobStarted);
    connect(&batch_, &BatchEngine::progressChanged, this, &ProgressPanel::jobProgressChanged);
    connect(&batch_, &BatchEngine::jobFinished, this, &ProgressPanel::jobFinished);
}

int ProgressPanel::simultaneousConversions() const
{
    return simultaneous_->value();
}

void ProgressPanel::restoreSettings(SettingsKey& key)
{
    if (const std::optional<int> count = key.readInteger(SettingsKeys::simultaneousConversions))
        simultaneous_->setValue(*count);
}

void ProgressPanel::saveSettings(SettingsKey& key) const
{
    key.writeInteger(SettingsKeys::simultaneousConversions, simultaneous_->value());
}

void ProgressPanel::setStartEnabled(bool enabled)
{
    startButton_->setEnabled(enabled);
}

void ProgressPanel::setRunActive(bool active)
{
    stopButton_->setEnabled(active);
    pauseButton_->setEnabled(active);
    simultaneous_->setEnabled(!active);
    if (active)
        startButton_->setEnabled(false);
    else
        pauseButton_->setText(pauseCaption);
}

void ProgressPanel::resetBars()
{
    currentBar_->setValue(0);
    overallBar_->setValue(0);
}

void ProgressPanel::followRun()
{
    runningJobs_.clear();
    shownJob_ = -1;
    clock_->start();
}

void ProgressPanel::showRunEnded(const QString& statusText)
{
    status_->setText(statusText);
    stopFollowingRun();
    overallBar_->setFormat(plainBarFormat);
}

void ProgressPanel::stopFollowingRun()
{
    clock_->stop();
}

void ProgressPanel::stopRun()
{
    batch_.requestStop();
    pauseButton_->setText(pauseCaption);
    nameCurrentJob(shownJob_);
}

// Pause suspends every running encoder and starts no further file; Resume goes on.
void ProgressPanel::togglePause()
{
    const bool pause = !batch_.isPaused();
    batch_.setPaused(pause);
    pauseButton_->setText(pause ? resumeCaption : pauseCaption);
    if (pause)
        status_->setText(pausedText);
    else
        nameCurrentJob(shownJob_);
}

void ProgressPanel::jobStarted(int job)
{
    runningJobs_.append(job);
    nameCurrentJob(job);
}

void ProgressPanel::jobProgressChanged(int job, int jobPercent, int runPercent)
{
    if (job == shownJob_)
        currentBar_->setValue(shownBarPosition(jobPercent));
    showOverallProgress(runPercent);
}

void ProgressPanel::jobFinished(int job)
{
    runningJobs_.removeOne(job);
    if (job == shownJob_ && !runningJobs_.isEmpty())
        nameCurrentJob(runningJobs_.last());
}

// The status line names the file that the current bar follows: the latest one started that
// runs.
void ProgressPanel::nameCurrentJob(int job)
{
    if (job < 0 || !batch_.isRunning())
        return;
    shownJob_ = job;
    status_->setText(
        batch_.isPaused() ? pausedText : convertingText + batch_.plan().jobs[job].source);
}

// The overall bar shows its percentage and, once the run can be estimated, the time left.
// A negative percent leaves the bar's value as it is.
void ProgressPanel::showOverallProgress(int percent)
{
    if (percent >= 0)
        overallBar_->setValue(shownBarPosition(percent));
    const std::optional<double> left = batch_.secondsLeft();
    overallBar_->setFormat(left
            ? plainBarFormat + QStringLiteral(" - ") + timeLeftText(*left) + QStringLiteral(" left")
            : plainBarFormat);
    overallBar_->setAccessibleDescription(overallBar_->text());
}

// Start and Stop at the right, one above the other; Pause beside Stop and the simultaneous
// conversions beside Start; the status line and the bars fill the rest.
void ProgressPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    using panelMetrics::groupInset;
    constexpr int buttonWidth = 137;
    constexpr int buttonHeight = 35;
    constexpr int simultaneousWidth = 230; // the caption and its spin box
    constexpr int spinWidth = 56;
    const int buttonLeft = width() - groupInset - buttonWidth;
    startButton_->setGeometry(buttonLeft, 8, buttonWidth, buttonHeight);
    stopButton_->setGeometry(buttonLeft, 8 + buttonHeight + 8, buttonWidth, buttonHeight);
    const int pauseLeft = buttonLeft - 8 - buttonWidth;
    const int simultaneousLeft = buttonLeft - 8 - simultaneousWidth;
    simultaneousCaption_->setGeometry(
        simultaneousLeft, 8 + 7, simultaneousWidth - spinWidth - 4, 20);
    simultaneous_->setGeometry(buttonLeft - 8 - spinWidth, 8 + 5, spinWidth, 25);
    pauseButton_->setGeometry(pauseLeft, 8 + buttonHeight + 8, buttonWidth, buttonHeight);

    constexpr int captionWidth = 120;
    const int fieldLeft = groupInset + captionWidth;
    const int fieldWidth = simultaneousLeft - 16 - fieldLeft;
    statusCaption_->setGeometry(groupInset, 8, captionWidth, 20);
    status_->setGeometry(fieldLeft, 8, fieldWidth, 20);
    currentCaption_->setGeometry(groupInset, 38, captionWidth, 20);
    currentBar_->setGeometry(fieldLeft, 38, fieldWidth, 20);
    overallCaption_->setGeometry(groupInset, 68, captionWidth, 20);
    overallBar_->setGeometry(fieldLeft, 68, fieldWidth, 20);
}
