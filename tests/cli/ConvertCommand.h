#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The real pellora-convert, run as a user runs it on a machine without a display: its own
// program folder, a settings folder of the test's own (XDG_CONFIG_HOME), and its output
// collected.
struct ConvertOutcome {
    bool ended = false; // false when it did not end within the (generous) limit
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class ConvertCommand {
public:
    // programDir: the folder holding pellora-convert, presets.xml and Engine.dll.
    explicit ConvertCommand(QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/"));

    QString configHome() const { return configHome_.path(); }
    QString settingsFile() const
    {
        return configHome_.filePath(QStringLiteral("pellora/settings.json"));
    }
    void writeSettings(const QByteArray& json) const;
    // An environment variable the program gets besides the test's own (LANGUAGE, LANG, ...
    // name the locale; C.UTF-8 alone when none is set).
    void setEnvironment(const QString& name, const QString& value)
    {
        environment_.insert(name, value);
    }

    ConvertOutcome run(const QStringList& arguments, int timeoutMs = 600000) const;

    // Starts the program without waiting, for tests that signal it while it runs.
    std::unique_ptr<QProcess> start(const QStringList& arguments) const;

private:
    QString programDir_;
    QTemporaryDir configHome_;
    QProcessEnvironment environment_;
};

// A program folder of its own: a copy of pellora-convert (which looks for the catalogue and
// the encoder in its own folder), the shipped catalogue, and an Engine.dll script that
// records every argument it gets, each ended by NUL, into "arguments" beside it and then
// writes its last argument (the target) as a small file.
class RecordingProgramFolder {
public:
    RecordingProgramFolder();
    QString path() const { return folder_.path() + u'/'; }
    // Every argument the encoder got, over all its runs, in order.
    QList<QByteArray> recordedArguments() const;

private:
    QTemporaryDir folder_;
};
