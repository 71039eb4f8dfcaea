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

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

namespace {

// The first size, which the window's contents may need to exceed.
constexpr QSize clientSize(792, 566);
// The space around and between the window's regions.
constexpr int regionMargin = 3;
constexpr int regionGap = 6;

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
        context_.dialogs->showMessage(this, tr("Warning"),
            tr("No target folder is set.\n\rChoose the folder for the converted files and press "
               "Start again."),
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
        || !context_.dialogs->confirm(
            this, windowTitle(), tr("A conversion is running.\n\rStop it and close the window?")))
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

// The media list at the top and the progress panel at the foot keep their heights; between
// them the preview takes the width the conversion settings leave, and both take the height.
// The window's smallest size is what the panels need.
void MainWindow::arrangePanels()
{
    auto* middle = new QHBoxLayout;
    middle->setSpacing(regionGap);
    middle->addWidget(preview_, 1);
    middle->addWidget(settings_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(regionMargin, regionMargin, regionMargin, regionMargin);
    layout->setSpacing(regionGap);
    layout->addWidget(mediaList_);
    layout->addLayout(middle, 1);
    layout->addWidget(progress_);
    layout->activate();
    resize(clientSize.expandedTo(minimumSize()));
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
