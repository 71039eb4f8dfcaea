// The main window's life cycle, its idle and busy states and the Start rule.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"
#include "platform/ProgramTitle.h"
#include "platform/UserDialogs.h"
#include "ui/PresetComboBox.h"
#include "ui/GuardedHandler.h"
#include "ui/MainWindowAccessibility.h"
#include "ui/Pictures.h"
#include "ui/frmAboutBox.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QThread>

namespace {

constexpr QSize clientSize(792, 566);
// The smallest client area that keeps the outer window at 800 x 600 with a usual frame.
constexpr QSize minimumClientSize(784, 561);

} // namespace

TfrmMain::TfrmMain(const MainWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    ExposeMainWindowsAsWindows();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(programTitle());
    setAccessibleName(windowTitle());
    setWindowIcon(QIcon(pictures::windowIcon()));
    // The controls must exist before the window is sized and arranged, and before ConnectHandlers
    // wires their signals.
    CreateControls();
    resize(clientSize);
    setMinimumSize(minimumClientSize);
    ArrangeRegions();
    ConnectHandlers();
    SetUpDesktopIntegration();
    // FormCreate runs last and through RunGuarded, so an error raised while the list is cleared or
    // the settings are loaded goes to the error box instead of escaping the constructor.
    RunGuarded(dialogs(), this, [this] { FormCreate(); });

    // The Start rule runs whenever the event loop has nothing left to do.
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
            this, &TfrmMain::UpdateActions);
}

TfrmMain::~TfrmMain()
{
    // Closing the preview and saving the settings are guarded too, so an error while saving is
    // reported rather than leaving the destructor.
    RunGuarded(dialogs(), this, [this] { FormDestroy(); });
}

void TfrmMain::FormCreate()
{
    sgMedia->ClearList();
    sgMedia->ApplyColumnWidths();
    lblPreview1->setText(QStringLiteral(
        "No preview available.\n\r\n\rDouble click on media file in list to show the preview."));
    lblNow->setText(QStringLiteral("Not started."));
    LoadSettings();
}

void TfrmMain::FormDestroy()
{
    ClosePreview();
    SaveSettings();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeRegions();
    FormResize();
}

void TfrmMain::FormResize()
{
    sgMedia->ApplyColumnWidths();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centering happens on the first show only, so later shows keep the window where it is; a
    // restored geometry is not overridden even then.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (geometryRestored_)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // The outer frame, not the client area, is centred in the screen's available area, so the
        // title bar is counted.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

std::function<void()> TfrmMain::Guarded(void (TfrmMain::*handler)())
{
    // Returns a slot that calls the member handler through RunGuarded, so each connect below gets
    // the same error handling in one short line.
    return [this, handler] { RunGuarded(dialogs(), this, [this, handler] { (this->*handler)(); }); };
}

void TfrmMain::ConnectHandlers()
{
    connect(btnAbout, &QPushButton::clicked, this, Guarded(&TfrmMain::btnAboutClick));
    connect(btnAdd, &QPushButton::clicked, this, Guarded(&TfrmMain::btnAddClick));
    connect(btnRemove, &QPushButton::clicked, this, Guarded(&TfrmMain::btnRemoveClick));
    connect(btnClear, &QPushButton::clicked, this, Guarded(&TfrmMain::btnClearClick));
    connect(btnStart, &QPushButton::clicked, this, Guarded(&TfrmMain::btnStartClick));
    connect(btnStop, &QPushButton::clicked, this, Guarded(&TfrmMain::btnStopClick));
    connect(btnPause, &QPushButton::clicked, this, Guarded(&TfrmMain::btnPauseClick));
    connect(&batch_, &BatchEngine::jobStarted, this, &TfrmMain::batchJobStarted);
    connect(&batch_, &BatchEngine::progressChanged, this, &TfrmMain::batchProgressChanged);
    connect(&batch_, &BatchEngine::jobFinished, this, &TfrmMain::batchJobFinished);
    connect(&batch_, &BatchEngine::finished, this, Guarded(&TfrmMain::FinishRun));
    connect(runTimer_, &QTimer::timeout, this, [this] { ShowOverallProgress(-1); });
    // A combo box's change handler runs for the user's choice only; a check box's click
    // handler runs whenever its mark changes.
    connect(cbFormat, &QComboBox::activated, this, Guarded(&TfrmMain::cbFormatChange));
    connect(cbVideoCodec, &QComboBox::activated, this, Guarded(&TfrmMain::cbVideoCodecChange));
    connect(cbAudioCodec, &QComboBox::activated, this, Guarded(&TfrmMain::cbAudioCodecChange));
    connect(btnAdvancedVideo, &QPushButton::clicked, this, Guarded(&TfrmMain::btnAdvancedVideoClick));
    connect(btnAdvancedAudio, &QPushButton::clicked, this, Guarded(&TfrmMain::btnAdvancedAudioClick));
    connect(btnTargetBrowse, &QPushButton::clicked, this, Guarded(&TfrmMain::btnTargetBrowseClick));
    for (QComboBox* list : {cbFormat, cbExt, cbVideoCodec, cbVideoQuality, cbAudioCodec, cbAudioQuality}) {
        // The cast holds because comboBox() in the controls file makes each of these lists a
        // PresetComboBox; cbDropDown runs just before the list's popup opens.
        connect(static_cast<PresetComboBox*>(list), &PresetComboBox::aboutToShowPopup, this,
                [this, list] { RunGuarded(dialogs(), this, [this, list] { cbDropDown(list); }); });
    }
    // Both check boxes of a stream share one handler, and toggled also fires when code sets the
    // mark, not only on a user's click.
    connect(cbVideo, &QCheckBox::toggled, this, Guarded(&TfrmMain::cbVideoClick));
    connect(cbVideoCopy, &QCheckBox::toggled, this, Guarded(&TfrmMain::cbVideoClick));
    connect(cbAudio, &QCheckBox::toggled, this, Guarded(&TfrmMain::cbAudioClick));
    connect(cbAudioCopy, &QCheckBox::toggled, this, Guarded(&TfrmMain::cbAudioClick));
    ConnectPreviewHandlers();
    ConnectKeyboardShortcuts();
}

// Start is offered only when the list holds at least one file. With two or more data rows
// the cells are not looked at.
void TfrmMain::UpdateActions()
{
    // During a run EnterBusyState has disabled Start, and this leaves it so.
    if (busy_)
        return;
    const int rows = sgMedia->RowCount();
    // Row 0 is not a file row: RowCount 1 means no data rows, and RowCount 2 with an empty file
    // name in row 1 is the empty list's blank row. RowCount 3 enables Start without reading any
    // cell.
    if (rows < 2)
        btnStart->setEnabled(false);
    else if (rows == 2 && sgMedia->Cell(MediaGrid::FileName, 1).isEmpty())
        btnStart->setEnabled(false);
    else
        btnStart->setEnabled(true);
}

void TfrmMain::EnterBusyState()
{
    busy_ = true;
    // The count is kept so that NoticeRunEnded can report how many files left the list; 5 at the
    // start and 2 afterwards gives 3.
    filesAtRunStart_ = ListedFileCount();
    runNotifier_.runStarted();
    btnStop->setEnabled(true);
    btnPause->setEnabled(true);
    edSimultaneous->setEnabled(false);
    btnStart->setEnabled(false);
    gbSettings->setEnabled(false);
    gbMedia->setEnabled(false);
    gbPreview->setEnabled(false);
}

void TfrmMain::EnterIdleState()
{
    busy_ = false;
    runNotifier_.runEnded(RunOutcome::Abandoned, 0); // no-op when the run has reported its end
    // Start is enabled here whatever the list holds; the next UpdateActions, when the event loop
    // goes idle, disables it again if the list is empty.
    btnStart->setEnabled(true);
    btnStop->setEnabled(false);
    btnPause->setEnabled(false);
    // The caption may read Resume after a pause, so it is put back for the next run.
    btnPause->setText(QStringLiteral("Pause"));
    edSimultaneous->setEnabled(true);
    gbSettings->setEnabled(true);
    gbMedia->setEnabled(true);
    gbPreview->setEnabled(true);
}

void TfrmMain::SetAdvancedDialogs(TfrmAdvVideo* video, TfrmAdvAudio* audio)
{
    frmAdvVideo_ = video;
    frmAdvAudio_ = audio;
}

void TfrmMain::btnAboutClick()
{
    // The about box is created on first use and reused afterwards; exec shows it modally.
    if (!aboutBox_)
        aboutBox_ = new TfrmAboutBox(this);
    aboutBox_->exec();
}
