#include "engine/EncoderLog.h"
#include "EngineTestHelpers.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using enginetest::readAll;
using enginetest::utf16le;

class LogFile : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString logPath() const { return dir.filePath("PelloraMediaConverter.log"); }
    QTemporaryDir dir;
};

TEST_F(LogFile, CreatedWithByteOrderMarkThenAppendedWithNothingBetween)
{
    const QString first = QString::fromUtf8("ffmpeg version 5\r\nfr\u00e9quence \U0001F3AC\r\n");
    {
        EncoderLog log(folder());
        ASSERT_TRUE(log.isOpen());
        log.append(first);
    }
    EXPECT_EQ(readAll(logPath()), "\xFF\xFE" + utf16le(first));
    {
        EncoderLog log(folder());
        log.append(u"second job");
        log.append(u"");
    }
    EXPECT_EQ(readAll(logPath()), "\xFF\xFE" + utf16le(first) + utf16le("second job"))
        << "no second byte-order mark, no separator";
}

TEST_F(LogFile, AnExistingFileIsNeverTruncated)
{
    ASSERT_TRUE(fixtures::writeFile(logPath(), "kept"));
    {
        EncoderLog log(folder());
        log.append(u"x");
    }
    EXPECT_EQ(readAll(logPath()), "kept" + utf16le("x"));
}

// A log that cannot be opened drops its text; it never blocks or fails the caller.
TEST_F(LogFile, UnusableLogDropsText)
{
    {
        EncoderLog missingFolder(dir.filePath("no/such/folder/"));
        EXPECT_FALSE(missingFolder.isOpen());
        missingFolder.append(u"dropped");
    }
    EXPECT_FALSE(QDir(dir.filePath("no")).exists());

    ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    EncoderLog fifo(folder()); // opening a FIFO for writing would block until a reader came
    EXPECT_FALSE(fifo.isOpen());
    fifo.append(u"dropped");
}

TEST_F(LogFile, ReadOnlyFolderDropsText)
{
    const QString readOnly = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        EncoderLog log(readOnly + u'/');
        log.append(u"dropped");
        if (::geteuid() != 0) {
            EXPECT_FALSE(log.isOpen());
        }
    }
    QFile::setPermissions(
        readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

namespace {

// A link at the log's name, to a file or to nowhere, is never followed: no log for the job,
// and the linked file stays as it was (nor is a file created where a dangling link points).
TEST_F(LogFile, ALinkAtTheLogsNameIsNeverFollowed)
{
    const QString victim = dir.filePath("victim.txt");
    ASSERT_TRUE(fixtures::writeFile(victim, "precious"));
    for (const QString& pointsTo : {victim, dir.filePath("not-yet-there")}) {
        SCOPED_TRACE(pointsTo.toStdString());
        QFile::remove(logPath());
        ASSERT_TRUE(QFile::link(pointsTo, logPath()));
        EncoderLog log(folder());
        EXPECT_FALSE(log.isOpen());
        log.append(u"dropped");
    }
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_FALSE(QFile::exists(dir.filePath("not-yet-there")));
}

} // namespace
