#pragma once

#include "engine/BatchEngine.h"
#include "engine/EncoderSettings.h"
#include "engine/RunState.h"
#include "platform/LibavMediaProber.h"
#include "platform/Playback.h"
#include "presets/PresetCatalogue.h"
#include "ui/PreviewPanel.h"
#include "ui/RunNotifier.h"

#include <QEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class MediaGrid;
class QCheckBox;
class QDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;
class SettingsStore;
class TfrmAboutBox;
class TfrmAdvAudio;
class TfrmAdvVideo;
class UserDialogs;

// What the main window is given from outside.
struct MainWindowContext {
    QString programDir; // the program folder, ending with '/'
    UserDialogs* dialogs = nullptr;
    SettingsStore* store = nullptr;
    // The player library, loaded when a preview first opens; where it cannot be loaded the
    // preview keeps its placeholder and the rest of the window works as usual.
    QString playerLibrary = defaultPlayerLibrary();
};

// The main window: the media list, the settings panel, the preview and the progress panel.
// The controls carry the program's names as object names; the handlers and operations are
// members named after what they do, spread over the src/shell/frmMain*.cpp files by area.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(const MainWindowContext& context, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- window life cycle, states and the Start rule
    void UpdateActions();
    void EnterBusyState();
    void EnterIdleState();
    void btnAboutClick();

    // ---- media list
    void btnAddClick();
    void btnRemoveClick();
    void btnClearClick();
    // Files and folders from outside the program (dropped on the list, named on the command
    // line), added as AddDroppedFiles adds them; ignored during a run.
    void AddFilesFromOutside(const QStringList& paths);

    // ---- preset catalogue
    void LoadPresets();
    static bool GetAttributeText(const CatalogueNode& node, const QString& attributeName,
                                 QString& text);
    void FillComboFromNode(const CatalogueNode& node, QComboBox* combo);
    void FillQualityCombo(int formatPosition, const QString& sectionName, QComboBox* combo,
                          int codecPosition);

    // ---- settings panel
    void cbFormatChange();
    void cbVideoCodecChange();
    void cbAudioCodecChange();
    void cbVideoClick();
    void cbAudioClick();
    void btnAdvancedVideoClick();
    void btnAdvancedAudioClick();
    void cbDropDown(QComboBox* sender);
    void btnTargetBrowseClick();

    // ---- settings store
    void LoadSettings();
    void SaveSettings();

    // ---- conversion run
    void btnStartClick();
    void btnStopClick();
    void btnPauseClick();
    void ConvertAll();
    void FinishRun();
    EncoderSettings CurrentEncoderSettings() const;
    QString buildEncoderArguments() const;
    bool isConverting() const { return busy_; }
    const RunState& runState() const { return batch_.state(); }

    // The advanced dialogs, created after the main window.
    void SetAdvancedDialogs(TfrmAdvVideo* video, TfrmAdvAudio* audio);

    // ---- preview
    // Posted by the player (from its own threads) whenever it has events queued.
    static constexpr QEvent::Type WM_PREVIEW_NOTIFY = static_cast<QEvent::Type>(1124);
    void OpenPreview(const QString& path);
    bool SetupVideoRenderer();
    void UpdateVideoPosition();
    void HandleGraphEvent(PlaybackEvent event);
    void ClosePreview();
    void OpenSelectedPreview();
    void sbPlayClick();
    void sbPauseClick();
    void sbStopClick();
    void pnlPreviewPaint(QPainter& canvas);
    void pnlPreviewResize();
    void tmPreviewTimer();
    void tbPreviewMouseDown(Qt::MouseButton button, const QPoint& point);
    void tbPreviewMouseUp(Qt::MouseButton button);
    void tbPreviewChange();
    const QString& previewFileName() const { return previewFileName_; }
    Playback* previewPlayer() const { return previewPlayer_.get(); }

    const PresetCatalogue& presetDoc() const { return presetDoc_; }
    const QString& programDir() const { return context_.programDir; }
    UserDialogs& dialogs() const { return *context_.dialogs; }

    // ---- controls
    QGroupBox* gbMedia;
    MediaGrid* sgMedia;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnClear;
    QPushButton* btnAbout;

    QGroupBox* gbSettings;
    QLabel* lblFormat;
    QComboBox* cbFormat;
    QLabel* lblExt;
    QComboBox* cbExt;
    QLabel* lblTarget;
    QLineEdit* edTarget;
    QPushButton* btnTargetBrowse;
    QCheckBox* cbVideo;
    QCheckBox* cbVideoCopy;
    QLabel* lblVideoCodec;
    QComboBox* cbVideoCodec;
    QLabel* lblVideoQuality;
    QComboBox* cbVideoQuality;
    QPushButton* btnAdvancedVideo;
    QCheckBox* cbAudio;
    QCheckBox* cbAudioCopy;
    QLabel* lblAudioCodec;
    QComboBox* cbAudioCodec;
    QLabel* lblAudioQuality;
    QComboBox* cbAudioQuality;
    QPushButton* btnAdvancedAudio;

    QGroupBox* gbPreview;
    PreviewPanel* pnlPreview;
    QLabel* lblPreview1;
    QLabel* imgAudio;
    QToolButton* sbPlay;
    QToolButton* sbPause;
    QToolButton* sbStop;
    QSlider* tbPreview;
    QTimer* tmPreview;

    QWidget* pnlProgress;
    QLabel* lblNowCaption;
    QLabel* lblNow;
    QLabel* lblCurrent;
    QProgressBar* prgCur;
    QLabel* lblFull;
    QProgressBar* prgFul;
    QPushButton* btnStart;
    QPushButton* btnStop;
    QPushButton* btnPause;
    QLabel* lblSimultaneous;
    QSpinBox* edSimultaneous;

signals:
    // The run has ended (its report was shown), or was ended by closing the window.
    void runEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override; // the preview's notifications

private:
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void CreateControls();
    void CreateMediaGroup();
    void CreateSettingsGroup();
    // The tops of one stream's rows in the settings group: its output check box, its copy
    // check box, the codec and quality labels, and the lists and Advanced button.
    struct StreamRowTops {
        int output;
        int copy;
        int labels;
        int fields;
    };
    // The members that one stream's controls are created into.
    struct StreamControls {
        QCheckBox*& output;
        QCheckBox*& copy;
        QLabel*& codecLabel;
        QComboBox*& codec;
        QLabel*& qualityLabel;
        QComboBox*& quality;
        QPushButton*& advanced;
    };
    void CreateStreamControls(const QString& stream, StreamRowTops tops, StreamControls controls);
    void CreatePreviewGroup();
    void CreateProgressPanel();
    void ConnectHandlers();
    void ConnectKeyboardShortcuts();
    // A handler to connect to a signal: an error escaping it goes to the standard error box.
    std::function<void()> Guarded(void (TfrmMain::*handler)());
    void SetPreviewButtons(bool play, bool pause, bool stop);
    void ArrangeRegions();
    void ArrangeMediaGroup();
    void ArrangePreviewGroup();
    void ConnectPreviewHandlers();
    void FinishOpenPreview();
    void ArrangeProgressPanel();
    void RefillQualities(const QString& sectionName, const QComboBox* codecs, QComboBox* qualities);
    void ChooseCustomQuality(QDialog* advancedDialog, QComboBox* quality);
    // ---- the desktop: drops on the list, and what the desktop is told about runs
    void SetUpDesktopIntegration();
    void NoticeRunEnded();
    int ListedFileCount() const;
    void ApplyStreamRule(QCheckBox* output, QCheckBox* copy,
                         std::initializer_list<QWidget*> codecControls);
    MainWindowContext context_;
    PresetCatalogue presetDoc_;
    // Made when first asked for, since most sessions never show it.
    TfrmAboutBox* aboutBox_ = nullptr;
    QString previewFileName_;
    TfrmAdvVideo* frmAdvVideo_ = nullptr;
    TfrmAdvAudio* frmAdvAudio_ = nullptr;
    void batchJobStarted(int job);
    void batchProgressChanged(int job, int jobPercent, int runPercent);
    void batchJobFinished(int job, JobOutcome outcome);
    void ShowOverallProgress(int percent);
    void NameCurrentJob(int job);
    int RowOfJob(int job) const;
    BatchEngine batch_;
    QList<int> runningJobs_; // the jobs whose encoder runs, in the order they started
    QTimer* runTimer_ = nullptr; // refreshes the time left while a run goes on
    int shownJob_ = -1;      // the job that the status line names and prgCur follows
    LibavMediaProber mediaProber_;
    std::unique_ptr<Playback> previewPlayer_;
    bool seekBarUpdating_ = false;
    bool busy_ = false;
    bool closingDuringRun_ = false;
    bool shownOnce_ = false;
    bool geometryRestored_ = false; // the window was put where it was at the last end
    RunNotifier runNotifier_{this};
    int filesAtRunStart_ = 0;
};
