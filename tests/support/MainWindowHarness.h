#pragma once

#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include "platform/JsonSettingsStore.h"
#include "support/MainWindowControls.h"
#include "ui/ProgramWindows.h"

#include <QTemporaryDir>

#include <memory>

// The program's windows on the offscreen platform, as the program creates them: the main
// window (shown) and the two advanced dialogs, with a message recorder in place of modal
// boxes and a settings file of their own. By default they run from the build's program
// folder (the shipped catalogue and the real encoder link); the catalogue constructor
// gives them a program folder of their own holding the given catalogue text instead.
class MainWindowHarness {
public:
    MainWindowHarness();
    explicit MainWindowHarness(const QByteArray& catalogue);
    // The windows with the player library of that file name (one that does not exist, say).
    struct PlayerLibrary {
        QString fileName;
    };
    explicit MainWindowHarness(const PlayerLibrary& player);
    ~MainWindowHarness();

    MainWindow& window() { return windows_->main(); }
    // The main window's controls, found by their names.
    MainWindowControls controls() { return MainWindowControls(window()); }
    AdvancedVideoDialog& advancedVideo() { return windows_->advancedVideo(); }
    AdvancedAudioDialog& advancedAudio() { return windows_->advancedAudio(); }
    RecordingDialogs dialogs;

    // The program folder the window runs from, ending with '/'.
    QString programDir() const { return programDir_; }
    QString settingsFile() const { return settingsDir_.filePath(QStringLiteral("settings.json")); }

    // Destroys the windows as the program does at its end (dialogs first), which writes the
    // settings, and creates them anew from the same settings file: a restart.
    void restart();

private:
    void create();
    void destroy();

    QTemporaryDir ownProgramDir_;
    QTemporaryDir settingsDir_;
    QString programDir_;
    QString playerLibrary_ = defaultPlayerLibrary();
    std::unique_ptr<JsonSettingsStore> store_;
    std::unique_ptr<ProgramWindows> windows_;
};
