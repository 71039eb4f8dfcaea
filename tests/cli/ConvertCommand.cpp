#include "ConvertCommand.h"

#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>

ConvertCommand::ConvertCommand(QString programDir)
    : programDir_(std::move(programDir))
{
}

void ConvertCommand::writeSettings(const QByteArray& json) const
{
    // Makes the pellora folder under the temporary config home so the settings file has somewhere
    // to go.
    QDir().mkpath(configHome_.filePath(QStringLiteral("pellora")));
    fixtures::writeFile(settingsFile(), json);
}

std::unique_ptr<QProcess> ConvertCommand::start(const QStringList& arguments) const
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome_.path());
    // As on a server without a screen: the program must not need one.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    // In English unless the test names a locale, whatever the machine's is.
    for (const char* locale : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(locale));
    // C.UTF-8 is the default only because the variables above were removed and the test's own are
    // inserted after it; insert on an existing name replaces its value, so the test's LANG wins.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(environment_);
    process->setProcessEnvironment(environment);
    process->start(programDir_ + QStringLiteral("pellora-convert"), arguments);
    // Closing standard input gives the program end of file at once, so nothing it does can wait
    // for input.
    process->closeWriteChannel();
    return process;
}

ConvertOutcome ConvertCommand::run(const QStringList& arguments, int timeoutMs) const
{
    const std::unique_ptr<QProcess> process = start(arguments);
    ConvertOutcome outcome;
    // A run that crashed, or did not finish within timeoutMs, counts as not ended. Exit code and
    // output are still read, and on a timeout the process is killed when the QProcess is
    // destroyed.
    outcome.ended
        = process->waitForFinished(timeoutMs) && process->exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process->exitCode();
    outcome.out = process->readAllStandardOutput();
    outcome.err = process->readAllStandardError();
    return outcome;
}

RecordingProgramFolder::RecordingProgramFolder()
{
    const QString built = QStringLiteral(PELLORA_PROGRAM_DIR "/");
    QFile::copy(
        built + QStringLiteral("pellora-convert"), path() + QStringLiteral("pellora-convert"));
    QFile::copy(built + QStringLiteral("presets.xml"), path() + QStringLiteral("presets.xml"));
    const QString record = path() + QStringLiteral("arguments");
    fixtures::writeFile(path() + QStringLiteral("Engine.dll"),
        "#!/bin/sh\n"
        "for argument in \"$@\"; do printf '%s\\0' \"$argument\" >> '"
            + QFile::encodeName(record)
            + "'; done\n"
              "for target in \"$@\"; do :; done\n"
              "printf 'converted' > \"$target\"\n");
    QFile::setPermissions(path() + QStringLiteral("Engine.dll"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QList<QByteArray> RecordingProgramFolder::recordedArguments() const
{
    QFile record(path() + QStringLiteral("arguments"));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> arguments = record.readAll().split('\0');
    // Splitting "a\0b\0" yields "a", "b" and an empty tail, which is dropped; an empty file yields
    // no arguments.
    arguments.removeLast(); // after the last NUL
    return arguments;
}
