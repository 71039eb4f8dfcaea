// The conversion run: Start and Stop, one encoder job per listed file, and the report.
#include "ui/frmMain.h"

#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "engine/ProgressParser.h"
#include "engine/TimeLeft.h"
#include "ui/MediaGrid.h"
#include "platform/UserDialogs.h"
#include "ui/SpinEdit.h"
#include "ui/frmAdvAudio.h"
#include "ui/frmAdvVideo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Pairs a list's position with its shown text, so both reach the encoder settings.
ComboChoice ChoiceOf(const QComboBox* combo)
{
    return {combo->currentIndex(), combo->currentText()};
}

StreamChoice StreamOf(const QCheckBox* output, const QCheckBox* copy, const QComboBox* codec,
                      const QComboBox* quality)
{
    return {output->isChecked(), copy->isChecked(), codec->currentIndex(), ChoiceOf(quality)};
}

const QString convertingText = QStringLiteral("Converting: ");
const QString plainBarFormat = QStringLiteral("%p%");

} // namespace

// Gathers the panel's current choices; the advanced values are filled only for the advanced
// dialogs that exist, and otherwise keep their default.
EncoderSettings TfrmMain::CurrentEncoderSettings() const
{
    EncoderSettings settings;
    settings.formatIndex = cbFormat->currentIndex();
    settings.video = StreamOf(cbVideo, cbVideoCopy, cbVideoCodec, cbVideoQuality);
    settings.audio = StreamOf(cbAudio, cbAudioCopy, cbAudioCodec, cbAudioQuality);
    if (frmAdvVideo_) {
        settings.customVideo = {frmAdvVideo_->edBitrate->value(),
                                ChoiceOf(frmAdvVideo_->cbFrameRate),
                                ChoiceOf(frmAdvVideo_->cbFrameSize),
                                ChoiceOf(frmAdvVideo_->cbAspect)};
    }
    if (frmAdvAudio_) {
        settings.customAudio = {frmAdvAudio_->edBitrate->value(),
                                ChoiceOf(frmAdvAudio_->cbSampFreq),
                                ChoiceOf(frmAdvAudio_->cbChannelsNum)};
    }
    return settings;
}

QString TfrmMain::buildEncoderArguments() const
{
    // The leading :: calls the free function of the same name, not this method.
    return ::buildEncoderArguments(presetDoc_, CurrentEncoderSettings());
}

void TfrmMain::btnStartClick()
{
    // The busy state is entered before ConvertAll, which itself returns to idle when no target
    // folder is set.
    EnterBusyState();
    ClosePreview();
    ConvertAll();
}

void TfrmMain::btnStopClick()
{
    // Stopping ends any pause on the button; NameCurrentJob rewrites the status line only while
    // the batch still reports running.
    batch_.requestStop();
    btnPause->setText(QStringLiteral("Pause"));
    NameCurrentJob(shownJob_);
}

// Pause suspends every running encoder and starts no further file; Resume goes on.
void TfrmMain::btnPauseClick()
{
    // Each press toggles between pause and resume according to the batch's own state.
    const bool pause = !batch_.isPaused();
    batch_.setPaused(pause);
    btnPause->setText(pause ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    if (pause)
        lblNow->setText(QStringLiteral("Paused."));
    else
        NameCurrentJob(shownJob_);
}

// Hands the listed files to the batch engine; the run then goes on from the event loop.
void TfrmMain::ConvertAll()
{
    prgCur->setValue(0);
    prgFul->setValue(0);
    // An empty target folder after trimming stops the run before any job is planned, with a
    // warning and the idle state.
    const QString folder = trimTargetFolder(edTarget->text());
    if (folder.isEmpty()) {
        dialogs().showMessage(this, QStringLiteral("Warning"),
                              QStringLiteral("No target folder is set.\n\rChoose the folder for the "
                                             "converted files and press Start again."),
                              MessageIcon::Warning);
        EnterIdleState();
        return;
    }
    // A missing folder is created together with any missing parents.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);

    BatchPlan plan;
    plan.programDir = programDir();
    plan.options = buildEncoderArguments();
    plan.targetDir = folder + u'/';
    plan.extension = cbExt->currentText();
    plan.simultaneous = edSimultaneous->value();
    // Row 0 holds the headers, so jobs start at row 1; a duration that cannot be read as seconds
    // is planned as 0.
    for (int row = 1; row < sgMedia->RowCount(); ++row) {
        const QString source = sgMedia->Cell(MediaGrid::FileName, row);
        plan.jobs.append({source, durationToSeconds(sgMedia->Cell(MediaGrid::Duration, row)).value_or(0)});
        plan.listedSources.append(source);
    }
    // Cleared before start so the job notifications that follow refer only to this run.
    runningJobs_.clear();
    shownJob_ = -1;
    runTimer_->start();
    batch_.start(plan);
}

void TfrmMain::batchJobStarted(int job)
{
    runningJobs_.append(job);
    NameCurrentJob(job);
}

void TfrmMain::batchProgressChanged(int job, int jobPercent, int runPercent)
{
    // Only the job named in the status line drives the file bar; the overall bar follows every
    // job.
    if (job == shownJob_)
        prgCur->setValue(shownBarPosition(jobPercent));
    ShowOverallProgress(runPercent);
}

void TfrmMain::batchJobFinished(int job, JobOutcome outcome)
{
    runningJobs_.removeOne(job);
    // A converted file leaves the list; a failed one stays, as the error report says.
    if (outcome == JobOutcome::Converted)
        sgMedia->DeleteListRow(RowOfJob(job));
    // When the shown job ends, the most recently started job still running takes its place.
    if (job == shownJob_ && !runningJobs_.isEmpty())
        NameCurrentJob(runningJobs_.last());
}

// The status line names the file that prgCur follows: the latest one started that runs.
void TfrmMain::NameCurrentJob(int job)
{
    // Nothing changes for -1 (no job shown yet) or once the batch no longer runs.
    if (job < 0 || !batch_.isRunning())
        return;
    shownJob_ = job;
    lblNow->setText(batch_.isPaused() ? QStringLiteral("Paused.")
                                      : convertingText + batch_.plan().jobs[job].source);
}

int TfrmMain::RowOfJob(int job) const
{
    // The row is found by file name, the first match from row 1; -1 when the file is no longer
    // listed.
    const QString& source = batch_.plan().jobs[job].source;
    for (int row = 1; row < sgMedia->RowCount(); ++row) {
        if (sgMedia->Cell(MediaGrid::FileName, row) == source)
            return row;
    }
    return -1;
}

// The overall bar shows its percentage and, once the run can be estimated, the time left.
void TfrmMain::ShowOverallProgress(int percent)
{
    // A negative percentage leaves the bar and notifier alone but still refreshes the time left.
    if (percent >= 0) {
        prgFul->setValue(shownBarPosition(percent));
        runNotifier_.progressChanged(shownBarPosition(percent) / 100.0);
    }
    const std::optional<double> left = batch_.secondsLeft();
    // With an estimate the bar reads like "%p% - ... left", with the time from timeLeftText;
    // without one, just the percentage.
    prgFul->setFormat(left ? plainBarFormat + QStringLiteral(" - ") + timeLeftText(*left)
                                 + QStringLiteral(" left")
                           : plainBarFormat);
    // Gives assistive tools the same text the bar shows.
    prgFul->setAccessibleDescription(prgFul->text());
}

void TfrmMain::FinishRun()
{
    QString message;
    QString caption;
    MessageIcon icon;
    const RunState& runState = batch_.state();
    if (runState.hadErrors) {
        message = QStringLiteral("Errors occured during conversion.\n\r") + runState.errorText
                  + QStringLiteral("\n\rThe failed files are left in list.\n\rSee "
                                   "PelloraMediaConverter.log file in target folder for details.");
        caption = QStringLiteral("Warning!!!");
        lblNow->setText(QStringLiteral("Finished with errors."));
        icon = MessageIcon::Warning;
    } else {
        message = QStringLiteral("Conversion has been completed successfully.");
        caption = QStringLiteral("Congratulations!!!");
        lblNow->setText(QStringLiteral("Completed successfully."));
        icon = MessageIcon::Information;
    }
    // An interrupted run appends its notice to the message built above and overrides caption,
    // status and icon, so a run with errors that was stopped reports both.
    if (runState.stopRequested) {
        message += QStringLiteral("Conversion has been interrupted.\n\rThe target file(s) may be unplayable.");
        caption = QStringLiteral("Warning!!!");
        lblNow->setText(QStringLiteral("Interrupted."));
        icon = MessageIcon::Warning;
    }
    runTimer_->stop();
    prgFul->setFormat(plainBarFormat);
    NoticeRunEnded(); // before the report box, which waits for the user
    dialogs().showMessage(this, caption, message, icon);
    // The bars are reset only after the user dismisses the report.
    prgCur->setValue(0);
    prgFul->setValue(0);
    EnterIdleState();
    emit runEnded();
}

// Closing the window during a run asks first; on yes every encoder's group is ended and waited
// for, the run ends without its report, and the window then closes.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Outside a run the window closes normally.
    if (!busy_) {
        QWidget::closeEvent(event);
        return;
    }
    // The close is refused here; a later close, queued below, finishes it.
    event->ignore();
    // A close arriving after the user already agreed is ignored instead of asking a second time.
    if (closingDuringRun_
        || !dialogs().confirm(this, windowTitle(),
                              QStringLiteral("A conversion is running.\n\rStop it and close the window?")))
        return;
    closingDuringRun_ = true;
    batch_.abort();
    runTimer_->stop();
    EnterIdleState();
    emit runEnded();
    // The close runs from the event loop once this handler has returned.
    QTimer::singleShot(0, this, &QWidget::close);
}
