/*
 * Builds a throwaway install of the program and drives it through its main window. The constructor
 * fills a temporary program folder with the shipped catalogue and an Engine.dll symlink to ffmpeg,
 * and the write methods replace those files before start() runs. start() builds the settings store
 * and then the windows, showing the main window; end() and the destructor tear them down. add()
 * and convert() press the window's buttons while RecordingDialogs answers the file dialog and
 * keeps the messages. The hostile helpers read files and check processes through /proc.
 */
#include "HostileProgram.h"

#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The store is built first because it is declared first, so the windows get a pointer to a store
// that already exists.
HostileProgram::Windows::Windows(
    const QString& programDir, const QString& settingsFile, UserDialogs& dialogs)
    : store(settingsFile)
    , windows(MainWindowContext{programDir, &dialogs, &store})
{
    windows.main().show();
}

HostileProgram::HostileProgram()
{
    QFile::copy(QStringLiteral(PELLORA_SOURCE_DIR "/presets.xml"),
        programDir() + QStringLiteral("presets.xml"));
    // Engine.dll starts as a symlink, so anything that replaces it must remove the link first.
    QFile::link(QStringLiteral(PELLORA_FFMPEG), programDir() + QStringLiteral("Engine.dll"));
}

HostileProgram::~HostileProgram()
{
    end();
}

void HostileProgram::writeCatalogue(const QByteArray& xml)
{
    QFile::remove(programDir() + QStringLiteral("presets.xml"));
    ASSERT_TRUE(fixtures::writeFile(programDir() + QStringLiteral("presets.xml"), xml));
}

void HostileProgram::writeEncoderScript(const QByteArray& body)
{
    const QString path = programDir() + QStringLiteral("Engine.dll");
    // Removing the path deletes the link itself; writing to the path while the link is there would
    // follow it to the ffmpeg binary.
    QFile::remove(path);
    ASSERT_TRUE(fixtures::writeFile(path, "#!/bin/sh\n" + body + '\n'));
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void HostileProgram::writeSettings(const QByteArray& bytes)
{
    ASSERT_TRUE(fixtures::writeFile(settingsFile(), bytes));
}

void HostileProgram::start()
{
    // emplace destroys any windows that already exist before it builds new ones, so calling
    // start() twice gives a fresh main window.
    windows_.emplace(programDir(), settingsFile(), dialogs);
}

void HostileProgram::end()
{
    windows_.reset();
}

void HostileProgram::add(const QStringList& paths)
{
    dialogs.filesToOpen = paths;
    controls().btnAdd->click();
}

void HostileProgram::convert(const QString& targetFolder)
{
    controls().edTarget->setText(targetFolder);
    // A failed ASSERT here returns only from convert(); the calling test keeps running with a
    // recorded failure.
    ASSERT_TRUE(controls().btnStart->isEnabled());
    ASSERT_TRUE(runs::startAndWait(window()));
}

QStringList HostileProgram::messageTexts() const
{
    QStringList texts;
    for (const RecordingDialogs::Message& message : dialogs.messages)
        texts << message.text;
    return texts;
}

namespace hostile {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // A file that is missing or unreadable gives an empty array, so lastIndexOf finds nothing and
    // the process counts as not alive.
    const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // The state follows the command name, which is in parentheses and may hold blanks.
    const qsizetype close = stat.lastIndexOf(')');
    // In "1234 (sh) S 1 …" the ')' is at index 8 and the state 'S' is at index 10, which is close
    // + 2.
    return close >= 0 && close + 2 < stat.size() && stat[close + 2] != 'Z'
        && stat[close + 2] != 'X';
}

bool processGone(qint64 pid)
{
    return waitUntil([pid] { return !processAlive(pid); });
}

} // namespace hostile
