// The program asked to end from outside: by the session ending or kill (SIGTERM), Ctrl+C
// (SIGINT) or the hang-up of the terminal that started it (SIGHUP). It ends as closing the
// window ends it, writing its settings, instead of dying where it stands.
#include "support/WaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Whether the process's main thread sleeps in poll(): the shown window waits for the user.
bool waitsForTheUser(qint64 pid)
{
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("poll");
}

TEST(EndRequests, EndTheProgramInOrderWithItsSettingsWritten)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(PELLORA_PROGRAM_DIR "/pellora-media-converter"), {});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return waitsForTheUser(program.processId()); }));

        ::kill(pid_t(program.processId()), signalNumber);
        ASSERT_TRUE(waitUntil([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        QFile settingsFile(config.filePath("pellora/settings.json"));
        ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly)) << "the settings were written";
        const QByteArray settings = settingsFile.readAll();
        EXPECT_TRUE(settings.contains("WindowGeometry")) << settings.toStdString();
    }
}

} // namespace
