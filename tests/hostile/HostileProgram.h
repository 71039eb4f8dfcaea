#pragma once

#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include "platform/JsonSettingsStore.h"
#include "support/MainWindowControls.h"
#include "ui/ProgramWindows.h"

#include <QTemporaryDir>

#include <optional>

// The program as main() starts it, from a program folder and a settings file that the test
// may spoil before the start: the folder holds the shipped catalogue and Engine.dll linked to
// the real ffmpeg until the test writes its own. The windows are created by start() and
// destroyed in the program's order (dialogs first, which writes the settings) by end().
class HostileProgram {
public:
    HostileProgram();
    ~HostileProgram();

    QString programDir() const { return programDir_.path() + u'/'; }
    QString settingsFile() const { return settingsDir_.filePath(QStringLiteral("settings.json")); }

    void writeCatalogue(const QByteArray& xml);
    // Replaces Engine.dll by an executable /bin/sh script with this body.
    void writeEncoderScript(const QByteArray& body);
    void writeSettings(const QByteArray& bytes);

    void start();
    void end();
    bool running() const { return windows_.has_value(); }

    MainWindow& window() { return windows_->windows.main(); }

    MainWindowControls controls() { return MainWindowControls(window()); }
    RecordingDialogs dialogs;

    // The Add command, its file dialog answered with the paths.
    void add(const QStringList& paths);
    // Presses Start; returns once the run has ended.
    void convert(const QString& targetFolder);
    // The texts of the messages shown so far.
    QStringList messageTexts() const;

private:
    struct Windows {
        Windows(const QString& programDir, const QString& settingsFile, UserDialogs& dialogs);
        JsonSettingsStore store;
        ProgramWindows windows; // destroyed before the store
    };

    QTemporaryDir programDir_;
    QTemporaryDir settingsDir_;
    std::optional<Windows> windows_;
};

namespace hostile {

QByteArray readBytes(const QString& path);

// True while the process exists and is not a zombie waiting to be reaped.
bool processAlive(qint64 pid);

// Waits a while for the process to go; true when it is gone.
bool processGone(qint64 pid);

} // namespace hostile
