// One file reachable under two names: a target that differs from its source only in case on
// an exFAT card (through FUSE, as camera cards are mounted), and one folder bind-mounted at
// a second path. Either way the target is the source itself: the row fails with the usual
// report and the source stays byte for byte, under its own name.
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString failureText = QStringLiteral(
    "Errors occured during conversion.\n\rPossibly unsupported format or incorrect conversion "
    "settings.\n\rThe failed files are left in list.\n\rSee PelloraMediaConverter.log file in "
    "target folder for details.");

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Why an exFAT card cannot be mounted here, or nothing when it can.
QString exfatUnavailable()
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting needs root");
    if (!QFile::exists(QStringLiteral("/dev/fuse"))
        || !QFile::exists(QStringLiteral("/dev/loop-control")))
        return QStringLiteral("this machine has no /dev/fuse or no loop devices");
    for (const QString& tool : {QStringLiteral("mkfs.exfat"), QStringLiteral("mount.exfat-fuse")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + QStringLiteral(" is not installed (exfatprogs, exfat-fuse)");
    }
    return {};
}

// A 32 MiB exFAT file system on a loop device, mounted through FUSE while the object lives.
class ExfatCard {
public:
    ExfatCard()
    {
        QFile image(folder_.filePath("card.img"));
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 << 20))
            return;
        image.close();
        QDir().mkpath(mountPoint());
        mounted_ = run("mkfs.exfat", {image.fileName()})
            && run("mount", {"-o", "loop", "-t", "exfat-fuse", image.fileName(), mountPoint()});
    }
    ~ExfatCard()
    {
        if (mounted_)
            run("umount", {mountPoint()});
    }
    bool mounted() const { return mounted_; }
    QString mountPoint() const { return folder_.filePath("card"); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

// A folder shown at a second path while the object lives.
class BindMount {
public:
    BindMount(const QString& folder, const QString& secondPath)
        : at_(QFile::encodeName(secondPath))
    {
        QDir().mkpath(secondPath);
        mounted_ = ::mount(QFile::encodeName(folder).constData(), at_.constData(), nullptr, MS_BIND,
                       nullptr)
            == 0;
    }
    ~BindMount()
    {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray at_;
    bool mounted_ = false;
};

class SameFileTwoNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::makeVideo(clip.filePath("clip.mp4"), 1));
        clipBytes = readAll(clip.filePath("clip.mp4"));
        runs::chooseFormat(harness.window(), "MP4 (H.264, H.265, AV1)");
        ASSERT_EQ(harness.controls().cbExt->currentText(), "mp4");
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Converts the one listed file into the folder; the row must fail and stay.
    void convertExpectingFailure(const QString& source, const QString& targetFolder)
    {
        runs::addFiles(harness, {source});
        ASSERT_EQ(runs::listedFiles(harness.window()), QStringList{source});
        harness.controls().edTarget->setText(targetFolder);
        ASSERT_TRUE(runs::startAndWait(harness.window()));
        ASSERT_EQ(harness.dialogs.messages.size(), 1);
        EXPECT_EQ(harness.dialogs.messages[0].text, failureText);
        EXPECT_EQ(runs::listedFiles(harness.window()), QStringList{source});
    }

    MainWindowHarness harness;
    QTemporaryDir clip;
    QByteArray clipBytes;
};

TEST_F(SameFileTwoNames, ATargetDifferingOnlyInCaseOnAnExfatCardIsTheSource)
{
    if (const QString why = exfatUnavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ExfatCard card;
    ASSERT_TRUE(card.mounted()) << "mounting the exFAT image failed";
    const QString source = card.mountPoint() + "/MVI_0001.MP4";
    ASSERT_TRUE(QFile::copy(clip.filePath("clip.mp4"), source));

    convertExpectingFailure(source, card.mountPoint());

    EXPECT_EQ(readAll(source), clipBytes);
    EXPECT_EQ(QDir(card.mountPoint())
                  .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList({"MVI_0001.MP4"}))
        << "the source keeps its own name, and nothing else is left behind";
}

TEST_F(SameFileTwoNames, AFolderBindMountedAtASecondPathHoldsTheSource)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "bind mounts need root";
    QTemporaryDir second;
    BindMount bind(clip.path(), second.filePath("same"));
    ASSERT_TRUE(bind.mounted()) << "the bind mount failed";
    const QString source = clip.filePath("clip.mp4");

    convertExpectingFailure(source, second.filePath("same"));

    EXPECT_EQ(readAll(source), clipBytes);
}

} // namespace
