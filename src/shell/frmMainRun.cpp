// The conversion run: Start and Stop, one encoder job per listed file, and the report.
#include "shell/frmMain.h"

#include "engine/ConversionTargets.h"
#include "engine/EncoderWriteErrorWatch.h"
#include "engine/ProgressParser.h"
#include "media/MediaGrid.h"
#include "media/MediaProbe.h"
#include "platform/UserDialogs.h"
#include "settings/SpinEdit.h"
#include "settings/frmAdvAudio.h"
#include "settings/frmAdvVideo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace {

const QString failedConversionText =
    QStringLiteral("Possibly unsupported format or incorrect conversion settings.");

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Clears the way for the target of a job; false when something of that name is still there
// (a folder, or a file that cannot be removed). The encoder is never started over such a
// name: it would stop to ask whether to overwrite it, on an input that never answers.
bool RemoveOldTarget(const QString& target)
{
    const QFileInfo old(target);
    if (!old.exists() && !old.isSymLink())
        return true;
    return QFile::remove(target);
}

ComboChoice ChoiceOf(const QComboBox* combo)
{
    return {combo->currentIndex(), combo->currentText()};
}

StreamChoice StreamOf(const QCheckBox* output, const QCheckBox* copy, const QComboBox* codec,
                      const QComboBox* quality)
{
    return {output->isChecked(), copy->isChecked(), codec->currentIndex(), ChoiceOf(quality)};
}

} // namespace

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

QString TfrmMain::BuildEncoderArguments() const
{
    return ::BuildEncoderArguments(presetDoc_, CurrentEncoderSettings());
}

QString TfrmMain::BuildEncoderCommandLine(const QString& source, const QString& target) const
{
    return ::BuildEncoderCommandLine(programDir(), source, target, BuildEncoderArguments());
}

bool TfrmMain::RunEncoder(const EncoderInvocation& invocation)
{
    EncoderWriteErrorWatch writeErrors;
    const bool ended = runner_.RunEncoder(invocation, runState, [&](const QString& text) {
        writeErrors.scan(text);
        ParseProgress(text);
    });
    return ended && !writeErrors.sawWriteError();
}

void TfrmMain::ParseProgress(const QString& chunk)
{
    const ProgressUpdate update = ::ParseProgress(chunk, runState.curSeconds,
                                                  runState.totalSeconds, runState.doneSeconds);
    if (update.current)
        prgCur->setValue(ShownBarPosition(*update.current));
    if (update.overall) {
        prgFul->setValue(ShownBarPosition(*update.overall));
        runNotifier_.progressChanged(ShownBarPosition(*update.overall) / 100.0);
    }
}

void TfrmMain::btnStartClick()
{
    EnterBusyState();
    ClosePreview();
    ConvertAll();
}

void TfrmMain::btnStopClick()
{
    RequestStop();
}

void TfrmMain::RequestStop()
{
    runState.RequestStop();
    runner_.NoticeStop();
}

void TfrmMain::ConvertAll()
{
    runState = RunState{};
    prgCur->setValue(0);
    prgFul->setValue(0);

    for (int row = 1; row < sgMedia->RowCount(); ++row) {
        if (FileExists(sgMedia->Cell(MediaGrid::FileName, row)))
            runState.totalSeconds += DurationToSeconds(sgMedia->Cell(MediaGrid::Duration, row)).value_or(0);
    }

    const QString folder = TrimTargetFolder(edTarget->text());
    if (folder.isEmpty()) {
        dialogs().showMessage(this, QStringLiteral("Warning"),
                              QStringLiteral("No target folder is set.\n\rChoose the folder for the "
                                             "converted files and press Start again."),
                              MessageIcon::Warning);
        runState.totalSeconds = 0;
        EnterIdleState();
        return;
    }
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    runState.targetDir = folder + u'/';

    // One job for each data row the list had when the run began. A converted row leaves
    // the list, so the same row number then names the next file.
    const int dataRows = sgMedia->RowCount() - 1;
    int row = 1;
    for (int job = 0; job < dataRows && !closingDuringRun_; ++job) {
        const QString source = sgMedia->Cell(MediaGrid::FileName, row);
        if (!FileExists(source)) {
            ++row;
            continue;
        }
        lblNow->setText(QStringLiteral("Converting: ") + source);
        runState.curSeconds = DurationToSeconds(sgMedia->Cell(MediaGrid::Duration, row)).value_or(0);
        const QString target = TargetPathFor(runState.targetDir, source, cbExt->currentText());
        const QString options = BuildEncoderArguments();
        // A target that is the source itself is never deleted or written: the row fails.
        bool converted = false;
        if (!IsSameFile(source, target) && RemoveOldTarget(target))
            converted = RunEncoder(BuildEncoderInvocation(programDir(), source, target, options));
        if (converted) {
            sgMedia->DeleteListRow(row);
        } else {
            ++row;
            runState.hadErrors = true;
            runState.errorText = failedConversionText;
        }
        runState.doneSeconds += runState.curSeconds;
    }
    if (closingDuringRun_) {
        EnterIdleState();
        return;
    }
    FinishRun();
}

void TfrmMain::FinishRun()
{
    QString message;
    QString caption;
    MessageIcon icon;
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
    if (runState.stopRequested) {
        message += QStringLiteral("Conversion has been interrupted.\n\rThe target file(s) may be unplayable.");
        caption = QStringLiteral("Warning!!!");
        lblNow->setText(QStringLiteral("Interrupted."));
        icon = MessageIcon::Warning;
    }
    NoticeRunEnded(); // before the report box, which waits for the user
    dialogs().showMessage(this, caption, message, icon);
    prgCur->setValue(0);
    prgFul->setValue(0);
    runState.curSeconds = 0;
    runState.totalSeconds = 0;
    runState.doneSeconds = 0;
    EnterIdleState();
}

// Closing the window during a run asks first; on yes the encoder's group is ended and waited
// for, the run ends without its report, and the window then closes.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!busy_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (closingDuringRun_
        || !dialogs().confirm(this, windowTitle(),
                              QStringLiteral("A conversion is running.\n\rStop it and close the window?")))
        return;
    closingDuringRun_ = true;
    runner_.AbortJob();
    QTimer::singleShot(0, this, &QWidget::close);
}
