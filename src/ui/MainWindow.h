#pragma once

#include "engine/BatchEngine.h"
#include "engine/RunState.h"
#include "platform/Playback.h"
#include "ui/RunNotifier.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class AboutDialog;
class AdvancedAudioDialog;
class AdvancedVideoDialog;
class ConversionSettingsPanel;
class MediaListPanel;
class PreviewPanel;
class ProgressPanel;
class SettingsStore;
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

// The main window: the media list at the top, the preview and the conversion settings side by
// side, the progress panel at the foot. It builds the panels, connects them, and runs the
// conversion: Start hands the listed files and the settings to the batch engine; converted
// files leave the list; the end of a run is reported in a box, and to the desktop.
//
// The window restores its settings (the panels' choices, its place on the desktop) when it is
// created and writes them when it is destroyed; the dialogs interface and the store must
// outlive it. Closing it during a run asks first, then ends every encoder and waits for them;
// an end asked for from outside the window (endOnRequest) does the same without asking.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The advanced dialogs, made after the main window and destroyed before it (see
    // ProgramWindows); the window reads them only while both live.
    void setAdvancedDialogs(AdvancedVideoDialog* video, AdvancedAudioDialog* audio);

    // Files and folders from outside the program (dropped on the list, named on the command
    // line), added as drops are; ignored during a run.
    void addFilesFromOutside(const QStringList& paths);

    // Ends the program in order, as closing the window does, when the session or a user asks
    // it to from outside (a termination signal): nothing is asked, a running conversion is
    // stopped (every encoder ended and waited for, no part-written file left), and the event
    // loop ends even while a message box or file dialog is open. The settings are then written
    // as at every end.
    void endOnRequest();

    bool isConverting() const { return converting_; }
    // The state of the latest run.
    const RunState& runState() const { return batch_.state(); }

signals:
    // The run has ended (its report was shown), or was ended by closing the window.
    void runEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectPanels();
    void arrangePanels();
    void restoreSettings();
    void saveSettings();
    void updateStartRule();
    void setRunActive(bool active);
    void startConversion();
    void finishRun();
    void showAbout();
    void noticeRunEnded();
    // Ends every encoder, waits for them, and ends the run without its report.
    void abandonRun();

    MainWindowContext context_;
    BatchEngine batch_;
    RunNotifier runNotifier_{this};
    MediaListPanel* mediaList_;
    ConversionSettingsPanel* settings_;
    PreviewPanel* preview_;
    ProgressPanel* progress_;
    // Made when first asked for, since most sessions never show it.
    AboutDialog* about_ = nullptr;
    bool converting_ = false;
    bool closingDuringRun_ = false;
    bool endRequested_ = false;
    bool shownOnce_ = false;
    bool geometryRestored_ = false; // the window was put where it was at the last end
    int filesAtRunStart_ = 0;
};
