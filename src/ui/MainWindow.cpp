#include "ui/MainWindow.h"

#include "engine/ConversionTargets.h"
#include "engine/ProgressParser.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsKeys.h"
#include "platform/UserDialogs.h"
#include "ui/AboutDialog.h"
#include "ui/ConversionSettingsPanel.h"
#include "ui/MainWindowAccessibility.h"
#include "ui/MediaListPanel.h"
#include "ui/Pictures.h"
#include "ui/PreviewPanel.h"
#include "ui/ProgressPanel.h"
#include "ui/RunReport.h"
#include "ui/SettingsAccess.h"
#include "ui/WindowGeometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

namespace {

constexpr QSize clientSize(792, 566);
// The smallest client area that keeps the outer window at 800 x 600 with a usual frame.
constexpr QSize minimumClientSize(784, 561);

constexpr int regionMargin = 3;
constexpr int mediaHeight = 195;
constexpr int progressHeight = 99;
constexpr int settingsWidth = 516;

} // namespace

MainWindow::MainWindow(const MainWindowContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    exposeMainWindowsAsWindows();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(programTitle());
    setAccessibleName(windowTitle());
    setWindowIcon(QIcon(pictures::windowIcon()));
    UserDialogs& dialogs = *context_.dialogs;
    mediaList_ = new MediaListPanel(dialogs, this);
    settings_ = new ConversionSettingsPanel(dialogs, this);
    preview_ = new PreviewPanel(context_.playerLibrary, this);
    progress_ = new ProgressPanel(batch_, this);
    resize(clientSize);
    setMinimumSize(minimumClientSize);
    arrangePanels();
    connectPanels();
    restoreSettings();
    updateStartRule();
}

MainWindow::~MainWindow()
{
    preview_->closePreview();
    saveSettings();
}

// Start is offered outside a run whenever the list holds something to convert; the rule is
// applied again whenever the list or the run state changes.
void MainWindow::connectPanels()
{
    connect(mediaList_, &MediaListPanel::filesChanged, this, &MainWindow::updateStartRule);
    connect(mediaList_, &MediaListPanel::filesAboutToGo, preview_, &PreviewPanel::closePreview);
    connect(mediaList_, &MediaListPanel::previewRequested, preview_, &PreviewPanel::showFile);
    connect(mediaList_, &MediaListPanel::aboutRequested, this, &MainWindow::showAbout);
    connect(progress_, &ProgressPanel::startRequested, this, &MainWindow::startConversion);
    connect(&batch_, &BatchEngine::progressChanged, this, [this](int, int, int runPercent) {
        runNotifier_.progressChanged(shownBarPosition(runPercent) / 100.0);
    });
    connect(&batch_, &BatchEngine::jobFinished, this, [this](int job, JobOutcome outcome) {
        if (outcome == JobOutcome::Converted)
            mediaList_->removeConvertedFile(batch_.plan().jobs[job].source);
    });
    connect(&batch_, &BatchEngine::finished, this, &MainWindow::finishRun);
}

void MainWindow::setAdvancedDialogs(AdvancedVideoDialog* video, AdvancedAudioDialog* audio)
{
    settings_->setAdvancedDialogs(video, audio);
}

void MainWindow::addFilesFromOutside(const QStringList& paths)
{
    mediaList_->addFilesFromOutside(paths);
}

void MainWindow::updateStartRule()
{
    progress_->setStartEnabled(!converting_ && mediaList_->hasFilesToConvert());
}

// During a run only Stop and Pause take input.
void MainWindow::setRunActive(bool active)
{
    converting_ = active;
    if (active) {
        filesAtRunStart_ = mediaList_->fileCount();
        runNotifier_.runStarted();
    } else {
        runNotifier_.runEnded(RunOutcome::Abandoned, 0); // no-op when the run reported its end
    }
    progress_->setRunActive(active);
    settings_->setEnabled(!active);
    mediaList_->setRunActive(active);
    preview_->setEnabled(!active);
    updateStartRule();
}

// Hands the listed files to the batch engine; the run then goes on from the event loop.
void MainWindow::startConversion()
{
    setRunActive(true);
    preview_->closePreview();
    progress_->resetBars();
    const QString folder = trimTargetFolder(settings_->targetFolderText());
    if (folder.isEmpty()) {
        context_.dialogs->showMessage(this, QStringLiteral("Warning"),
            QStringLiteral("No target folder is set.\n\rChoose the folder for the converted files "
                           "and press Start again."),
            MessageIcon::Warning);
        setRunActive(false);
        return;
    }
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);

    BatchPlan plan;
    plan.programDir = context_.programDir;
    plan.options = settings_->encoderArguments();
    plan.keepStreams = settings_->streamKeeping();
    plan.targetDir = folder + u'/';
    plan.extension = settings_->extension();
    plan.simultaneous = progress_->simultaneousConversions();
    plan.jobs = mediaList_->listedFiles();
    for (const BatchJob& job : plan.jobs)
        plan.listedSources.append(job.source);
    progress_->followRun();
    batch_.start(plan);
}

void MainWindow::finishRun()
{
    const RunReport report = runReport(batch_.state());
    progress_->showRunEnded(report.statusText);
    noticeRunEnded(); // before the report box, which waits for the user
    context_.dialogs->showMessage(this, report.caption, report.message, report.icon);
    progress_->resetBars();
    setRunActive(false);
    emit runEnded();
}

// The desktop hears how the run ended and how many files it converted: those that left the
// list (failed and vanished ones stay).
void MainWindow::noticeRunEnded()
{
    const RunState& state = batch_.state();
    const RunOutcome outcome = state.stopRequested ? RunOutcome::Interrupted
        : state.hadErrors                          ? RunOutcome::CompletedWithErrors
                                                   : RunOutcome::Completed;
    runNotifier_.runEnded(outcome, filesAtRunStart_ - mediaList_->fileCount());
}

void MainWindow::showAbout()
{
    if (!about_)
        about_ = new AboutDialog(this);
    about_->exec();
}

// Closing the window during a run asks first; on yes every encoder's group is ended and waited
// for, the run ends without its report, and the window then closes.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!converting_ || endRequested_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (closingDuringRun_
        || !context_.dialogs->confirm(this, windowTitle(),
            QStringLiteral("A conversion is running.\n\rStop it and close the window?")))
        return;
    closingDuringRun_ = true;
    abandonRun();
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::endOnRequest()
{
    endRequested_ = true;
    // During the end-of-run report the run is over; its report code finishes as the box
    // closes.
    if (batch_.isRunning())
        abandonRun();
    close();
    QCoreApplication::quit();
}

void MainWindow::abandonRun()
{
    batch_.abort();
    progress_->stopFollowingRun();
    setRunActive(false);
    emit runEnded();
}

void MainWindow::restoreSettings()
{
    settings_->loadCatalogue(context_.programDir + QStringLiteral("presets.xml"));
    useSettingsKey(*context_.store, *context_.dialogs, this, SettingsKeys::mainKey, KeyAccess::Read,
        [this](SettingsKey& key) {
            settings_->restoreSettings(key);
            progress_->restoreSettings(key);
            const std::optional<QString> geometry = key.readString(SettingsKeys::windowGeometry);
            if (const std::optional<QRect> place
                = geometry ? usableGeometry(*geometry) : std::nullopt) {
                move(place->topLeft());
                resize(place->size());
                geometryRestored_ = true;
            }
        });
}

void MainWindow::saveSettings()
{
    useSettingsKey(*context_.store, *context_.dialogs, this, SettingsKeys::mainKey,
        KeyAccess::ReadWrite, [this](SettingsKey& key) {
            settings_->saveSettings(key);
            progress_->saveSettings(key);
            // A window that was never shown has no place of its own to keep; a maximized or full
            // screen one keeps the place it had before.
            if (shownOnce_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                key.writeString(SettingsKeys::windowGeometry, geometryText(*this));
        });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangePanels();
    mediaList_->fitColumns();
}

// Top, bottom, right and centre regions, each with a margin of 3 pixels on every side.
void MainWindow::arrangePanels()
{
    const int fullWidth = width() - 2 * regionMargin;
    mediaList_->setGeometry(regionMargin, regionMargin, fullWidth, mediaHeight);
    progress_->setGeometry(
        regionMargin, height() - regionMargin - progressHeight, fullWidth, progressHeight);
    const int middleTop = regionMargin + mediaHeight + 2 * regionMargin;
    const int middleHeight = progress_->y() - regionMargin - regionMargin - middleTop;
    settings_->setGeometry(
        width() - regionMargin - settingsWidth, middleTop, settingsWidth, middleHeight);
    const int previewWidth = settings_->x() - 2 * regionMargin - regionMargin;
    preview_->setGeometry(regionMargin, middleTop, std::max(previewWidth, 0), middleHeight);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (geometryRestored_)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
