/*
 * Shows and drives the progress of a conversion run: a status line, a bar for one file, a bar for
 * the whole run, Start, Stop and Pause, and the number of simultaneous conversions. Start only
 * emits startRequested, while Stop and Pause act on the BatchEngine directly. The engine's
 * jobStarted, progressChanged and jobFinished signals keep a list of running jobs, and the status
 * line and current bar follow the latest started job that still runs. The owner calls followRun
 * when a run begins, which clears that list and starts a one-second clock for the time left, and
 * showRunEnded when it ends.
 */
#include "ui/ProgressPanel.h"

#include "engine/ProgressParser.h"
#include "engine/TimeLeft.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "ui/Controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <algorithm>

using namespace controls;

namespace {

// The texts that change during a run, translated where they are shown.
const char* const convertingText = QT_TRANSLATE_NOOP("ProgressPanel", "Converting: %1");
const char* const pausedText = QT_TRANSLATE_NOOP("ProgressPanel", "Paused.");
const char* const pauseCaption = QT_TRANSLATE_NOOP("ProgressPanel", "Pause");
const char* const resumeCaption = QT_TRANSLATE_NOOP("ProgressPanel", "Resume");
// The bar's format without a time left; %p is QProgressBar's placeholder for the percentage.
const QString plainBarFormat = QStringLiteral("%p%");

// Shared by the current and overall bars: 0 to 100, with the text printed on the bar.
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
    named(this, QStringLiteral("pnlProgress"), tr("Progress"));
    status_ = label(this, QStringLiteral("lblNow"), tr("Not started."));
    status_->setTextFormat(Qt::PlainText);
    statusCaption_ = caption(this, QStringLiteral("lblNowCaption"), tr("Status:"), status_);
    currentBar_ = progressBar(this, QStringLiteral("prgCur"), tr("Current progress"));
    currentCaption_
        = caption(this, QStringLiteral("lblCurrent"), tr("Current progress:"), currentBar_);
    overallBar_ = progressBar(this, QStringLiteral("prgFul"), tr("Overall progress"));
    overallCaption_
        = caption(this, QStringLiteral("lblFull"), tr("Overall progress:"), overallBar_);
    // The run buttons start disabled; setStartEnabled and setRunActive turn them on as the list
    // and the run allow.
    startButton_ = button(this, QStringLiteral("btnStart"), tr("Start"));
    startButton_->setEnabled(false);
    stopButton_ = button(this, QStringLiteral("btnStop"), tr("Stop"));
    stopButton_->setEnabled(false);
    pauseButton_ = button(this, QStringLiteral("btnPause"), tr(pauseCaption));
    pauseButton_->setEnabled(false);
    simultaneous_ = named(
        new QSpinBox(this), QStringLiteral("edSimultaneous"), tr("Simultaneous conversions"));
    // One conversion up to the ideal thread count; the max keeps the upper limit at 1 or more
    // whatever idealThreadCount returns.
    simultaneous_->setRange(1, std::max(QThread::idealThreadCount(), 1));
    simultaneous_->setValue(1);
    simultaneousCaption_ = caption(
        this, QStringLiteral("lblSimultaneous"), tr("Simultaneous conversions:"), simultaneous_);
    arrangeControls();
    // Made but not started: followRun starts it and stopFollowingRun stops it.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);

    connect(startButton_, &QPushButton::clicked, this, &ProgressPanel::startRequested);
    connect(stopButton_, &QPushButton::clicked, this, &ProgressPanel::stopRun);
    connect(pauseButton_, &QPushButton::clicked, this, &ProgressPanel::togglePause);
    // A tick passes -1, so only the time-left text is refreshed and the bar's value stays.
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
    // A stored count is applied only when present, and setValue clamps one outside the spin box's
    // range.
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
    // Start is only ever turned off here, never on, since whether it may be pressed again depends
    // on the list; when the run ends Pause gets its own caption back in case the run ended paused.
    stopButton_->setEnabled(active);
    pauseButton_->setEnabled(active);
    simultaneous_->setEnabled(!active);
    if (active)
        startButton_->setEnabled(false);
    else
        pauseButton_->setText(tr(pauseCaption));
}

void ProgressPanel::resetBars()
{
    currentBar_->setValue(0);
    overallBar_->setValue(0);
}

void ProgressPanel::followRun()
{
    // Forgets the previous run's jobs; a shownJob_ of -1 makes nameCurrentJob ignore calls until a
    // job starts.
    runningJobs_.clear();
    shownJob_ = -1;
    clock_->start();
}

void ProgressPanel::showRunEnded(const QString& statusText)
{
    status_->setText(statusText);
    // Stops the clock and drops the time left from the overall bar, which keeps only its
    // percentage.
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
    // After the stop is requested, the caption is reset and the status line is refreshed from the
    // engine's state.
    pauseButton_->setText(tr(pauseCaption));
    nameCurrentJob(shownJob_);
}

// Pause suspends every running encoder and starts no further file; Resume goes on.
void ProgressPanel::togglePause()
{
    // The new state is the opposite of the engine's own, so the button always follows the engine.
    const bool pause = !batch_.isPaused();
    batch_.setPaused(pause);
    pauseButton_->setText(tr(pause ? resumeCaption : pauseCaption));
    if (pause)
        status_->setText(tr(pausedText));
    else
        nameCurrentJob(shownJob_);
}

void ProgressPanel::jobStarted(int job)
{
    // Appended in start order, so the last entry is always the latest started one.
    runningJobs_.append(job);
    nameCurrentJob(job);
}

void ProgressPanel::jobProgressChanged(int job, int jobPercent, int runPercent)
{
    // Only the shown job moves the current bar, while every report moves the overall bar. Example:
    // with jobs 0 and 1 running and 1 shown, job 0 at 40% touches only the overall bar.
    if (job == shownJob_)
        currentBar_->setValue(shownBarPosition(jobPercent));
    showOverallProgress(runPercent);
}

void ProgressPanel::jobFinished(int job)
{
    runningJobs_.removeOne(job);
    // When the shown job ends and others still run, the bar passes to the latest started of them;
    // with none left, shownJob_ keeps the finished job.
    if (job == shownJob_ && !runningJobs_.isEmpty())
        nameCurrentJob(runningJobs_.last());
}

// The status line names the file that the current bar follows: the latest one started that
// runs.
void ProgressPanel::nameCurrentJob(int job)
{
    // A negative job or an engine no longer running leaves the status text as it is.
    if (job < 0 || !batch_.isRunning())
        return;
    shownJob_ = job;
    // The paused text takes precedence over the file name, so a job starting during a pause does
    // not hide it.
    status_->setText(batch_.isPaused() ? tr(pausedText)
                                       : tr(convertingText).arg(batch_.plan().jobs[job].source));
}

// The overall bar shows its percentage and, once the run can be estimated, the time left.
// A negative percent leaves the bar's value as it is.
void ProgressPanel::showOverallProgress(int percent)
{
    if (percent >= 0)
        overallBar_->setValue(shownBarPosition(percent));
    // Example: at 42% with an estimate, the format becomes "%p% - X left" and the bar reads "42% -
    // X left", X being timeLeftText's rendering of the seconds.
    const std::optional<double> left = batch_.secondsLeft();
    overallBar_->setFormat(
        left ? tr("%1 - %2 left").arg(plainBarFormat, timeLeftText(*left)) : plainBarFormat);
    // The description copies the bar's rendered text, so screen readers hear the time left as
    // well.
    overallBar_->setAccessibleDescription(overallBar_->text());
}

// Start and Stop at the right, one above the other; Pause beside Stop and the simultaneous
// conversions beside Start; the status line and the bars, each after its caption, fill the
// rest. The status line shows whatever it is given in the width it has.
void ProgressPanel::arrangeControls()
{
    constexpr int inset = 9;
    constexpr int top = 8;
    constexpr int buttonWidth = 137;
    constexpr int buttonHeight = 35;
    constexpr int gap = 8;
    constexpr int fieldsGap = 16;
    // Each run button is at least 35 pixels tall, taller if its font needs it.
    for (QPushButton* runButton : {startButton_, stopButton_, pauseButton_})
        runButton->setMinimumHeight(std::max(buttonHeight, runButton->sizeHint().height()));
    // Pause turns into Resume and back: the button is as wide as the longer of the two.
    pauseButton_->setText(tr(resumeCaption));
    // Measured with Resume's caption before Pause is put back; the width is the largest of 137 and
    // the two captions' hints, so swapping the captions never resizes the layout.
    const int resumeWidth = pauseButton_->sizeHint().width();
    pauseButton_->setText(tr(pauseCaption));
    pauseButton_->setMinimumWidth(
        std::max({buttonWidth, resumeWidth, pauseButton_->sizeHint().width()}));
    // The Ignored horizontal policy lets a long file name be cut off instead of widening the
    // window, and the minimum keeps room for the first text.
    status_->setMinimumWidth(status_->sizeHint().width());
    status_->setSizePolicy(QSizePolicy::Ignored, status_->sizePolicy().verticalPolicy());

    auto* fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    fields->addWidget(statusCaption_, 0, 0);
    fields->addWidget(status_, 0, 1);
    fields->addWidget(currentCaption_, 1, 0);
    fields->addWidget(currentBar_, 1, 1);
    fields->addWidget(overallCaption_, 2, 0);
    fields->addWidget(overallBar_, 2, 1);

    auto* simultaneous = new QHBoxLayout;
    simultaneous->addWidget(simultaneousCaption_, 1, Qt::AlignRight);
    simultaneous->addWidget(simultaneous_);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(gap);
    // Start and Stop share column 1 at the button width; the stretching row 2 keeps all the
    // buttons at the top.
    buttons->setColumnMinimumWidth(1, buttonWidth);
    buttons->addLayout(simultaneous, 0, 0);
    buttons->addWidget(startButton_, 0, 1);
    buttons->addWidget(pauseButton_, 1, 0, Qt::AlignRight);
    buttons->addWidget(stopButton_, 1, 1);
    buttons->setRowStretch(2, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, top, inset, top);
    layout->setSpacing(gap);
    layout->addLayout(fields, 1);
    // The layout's spacing already adds 8 pixels, so 8 more make the 16-pixel gap between the
    // fields and the buttons.
    layout->addSpacing(fieldsGap - gap);
    layout->addLayout(buttons);
}
