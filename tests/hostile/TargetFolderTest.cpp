// Target folders the encoder cannot write to, and names in the target folder that are taken:
// each job fails with the run's report, the files stay listed, nothing that was there is
// lost, and the run ends idle.
#include "HostileProgram.h"

#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Both texts are compared exactly against the program's messages, including their line separators.
const QString successText = QStringLiteral("Conversion has been completed successfully.");
const QString failureText = QStringLiteral(
    "Errors occured during conversion.\n\rPossibly unsupported format or incorrect conversion "
    "settings.\n\rThe failed files are left in list.\n\rSee PelloraMediaConverter.log file in "
    "target folder for details.");

// A file system of 16 KiB mounted on a folder while the object lives; mounted() is false
// where this process may not mount.
class TinyFileSystem {
public:
    // This needs the right to mount. Without it, mount() fails and mounted_ stays false.
    explicit TinyFileSystem(const QString& folder)
        : folder_(QFile::encodeName(folder))
    {
        mounted_ = ::mount("pellora-full", folder_.constData(), "tmpfs", 0, "size=16k") == 0;
    }
    ~TinyFileSystem()
    {
        // MNT_DETACH detaches the file system even while it is still in use, so the destructor
        // does not fail on a busy mount.
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

class TargetFolder : public ::testing::Test {
protected:
    // Two source videos are made and the AVI format is chosen, so their targets are one.avi and
    // two.avi. Each run starts with both files listed.
    void SetUp() override
    {
        for (const QString& name : {QStringLiteral("one.mov"), QStringLiteral("two.mov")}) {
            ASSERT_TRUE(fixtures::makeVideo(sources.filePath(name), 2));
            files << sources.filePath(name);
        }
        program.start();
        runs::chooseFormat(program.window(), "AVI (MPEG-4, MJPEG)");
        ASSERT_EQ(program.controls().cbExt->currentText(), "avi");
        program.add(files);
        ASSERT_EQ(runs::listedFiles(program.window()), files);
    }

    // A failed run must give the single failure message, keep both files listed, disable Stop and
    // enable the media and settings groups again.
    void expectEveryFileFailedAndIdle()
    {
        EXPECT_EQ(program.messageTexts(), QStringList{failureText});
        EXPECT_EQ(runs::listedFiles(program.window()), files);
        EXPECT_FALSE(program.controls().btnStop->isEnabled());
        EXPECT_TRUE(program.controls().gbMedia->isEnabled());
        EXPECT_TRUE(program.controls().gbSettings->isEnabled());
    }

    QTemporaryDir sources;
    QTemporaryDir targets;
    QStringList files;
    // Members are destroyed in reverse order, so the program goes before the two temporary folders
    // it may still be using.
    HostileProgram program;
};

struct UnwritableCase {
    const char* label;
    // The function receives the path of the targets folder and returns the text to use as the
    // target folder.
    std::function<QString(const QString& scratch)> folder; // the target folder text
};

void PrintTo(const UnwritableCase& unwritable, std::ostream* out)
{
    *out << unwritable.label;
}

class UnwritableTarget : public TargetFolder,
                         public ::testing::WithParamInterface<UnwritableCase> { };

TEST_P(UnwritableTarget, FailsEveryFileAndLosesNothing)
{
    // A plain file and a FIFO are made in every case. Several cases aim the target at them, and
    // both must come out unchanged.
    const QString blocker = targets.filePath("plain file");
    ASSERT_TRUE(fixtures::writeFile(blocker, "the user's own text"));
    const QString fifo = targets.filePath("a fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    program.convert(GetParam().folder(targets.path()));

    expectEveryFileFailedAndIdle();
    EXPECT_EQ(hostile::readBytes(blocker), "the user's own text");
    // The FIFO must still exist as a FIFO, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

// The cases are a file, a path below a file, a FIFO, /proc, a missing path below /proc, and a path
// below a device.
INSTANTIATE_TEST_SUITE_P(Run, UnwritableTarget,
    ::testing::Values(UnwritableCase{"a_regular_file",
                          [](const QString& scratch) { return scratch + "/plain file"; }},
        UnwritableCase{"under_a_regular_file",
            [](const QString& scratch) { return scratch + "/plain file/sub/"; }},
        UnwritableCase{"a_fifo", [](const QString& scratch) { return scratch + "/a fifo"; }},
        UnwritableCase{"proc", [](const QString&) { return QStringLiteral("/proc"); }},
        UnwritableCase{
            "under_proc", [](const QString&) { return QStringLiteral("/proc/pellora/out"); }},
        UnwritableCase{
            "under_a_device", [](const QString&) { return QStringLiteral("/dev/null/out"); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TargetFolder, AFullFileSystemFailsTheFilesThatDoNotFit)
{
    const QString folder = targets.filePath("tiny");
    ASSERT_TRUE(QDir().mkdir(folder));
    const TinyFileSystem tiny(folder);
    // Without the right to mount there is no full file system to test, so the test is skipped
    // instead of failing.
    if (!tiny.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";

    program.convert(folder);

    expectEveryFileFailedAndIdle();
}

// The real encoder under a file size limit: every write past the limit fails, as on a disk
// that is full.
TEST_F(TargetFolder, AnEncoderThatCannotWriteItsFileFails)
{
    // The shell sets a file size limit and then execs the encoder with all of its arguments. The
    // limit carries over to the encoder process.
    program.writeEncoderScript("ulimit -f 16\nexec '" PELLORA_FFMPEG "' \"$@\"");
    program.convert(targets.path());
    expectEveryFileFailedAndIdle();
}

// Only one.mov's target name is taken, so only that file fails and stays listed. two.avi is still
// written with both streams.
TEST_F(TargetFolder, ATargetNameTakenByAFolderFailsThatFileAndKeepsTheFolder)
{
    ASSERT_TRUE(QDir().mkpath(targets.filePath("one.avi/inside")));
    ASSERT_TRUE(fixtures::writeFile(targets.filePath("one.avi/inside/keep.txt"), "kept"));

    program.convert(targets.path());

    EXPECT_EQ(program.messageTexts(), QStringList{failureText});
    EXPECT_EQ(runs::listedFiles(program.window()), QStringList{files[0]});
    EXPECT_EQ(hostile::readBytes(targets.filePath("one.avi/inside/keep.txt")), "kept");
    EXPECT_EQ(runs::streamKinds(targets.filePath("two.avi")), QStringList({"video", "audio"}));
}

// The link's target is outside the target folder. The run must put a real file in place of the
// link and leave the linked file's bytes alone.
TEST_F(TargetFolder, ATargetNameThatLinksElsewhereReplacesTheLinkNotItsFile)
{
    const QString elsewhere = sources.filePath("precious.avi");
    ASSERT_TRUE(fixtures::writeFile(elsewhere, "the user's precious file"));
    ASSERT_TRUE(QFile::link(elsewhere, targets.filePath("one.avi")));

    program.convert(targets.path());

    EXPECT_EQ(program.messageTexts(), QStringList{successText});
    EXPECT_EQ(hostile::readBytes(elsewhere), "the user's precious file");
    EXPECT_FALSE(QFileInfo(targets.filePath("one.avi")).isSymLink());
    EXPECT_EQ(runs::streamKinds(targets.filePath("one.avi")), QStringList({"video", "audio"}));
}

// The log's name is taken by a folder. The conversion still succeeds, empties the list and leaves
// the folder in place.
TEST_F(TargetFolder, ALogNameTakenByAFolderDoesNotStopTheRun)
{
    ASSERT_TRUE(QDir().mkdir(targets.filePath("PelloraMediaConverter.log")));
    program.convert(targets.path());
    EXPECT_EQ(program.messageTexts(), QStringList{successText});
    EXPECT_TRUE(runs::listedFiles(program.window()).isEmpty());
    EXPECT_TRUE(QFileInfo(targets.filePath("PelloraMediaConverter.log")).isDir());
}

} // namespace
