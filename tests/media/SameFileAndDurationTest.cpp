// The duration text of a row and the test whether two paths name the same file.
#include "media/MediaProbe.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

namespace {

// The length in seconds handed to durationText, and the text it must give.
struct DurationCase {
    double seconds;
    const char* text;
};

// Lets gtest name a failing case. With the default six significant digits, 3599.999 would print as
// 3600 and 443045.7 as 443046, which would hide the fraction the case is about.
void PrintTo(const DurationCase& duration, std::ostream* out)
{
    *out << std::setprecision(10) << duration.seconds << " s as " << duration.text;
}

class DurationTexts : public testing::TestWithParam<DurationCase> { };

TEST_P(DurationTexts, TruncatesToWholeSecondsWithoutWrappingHours)
{
    EXPECT_EQ(durationText(GetParam().seconds), QString::fromUtf8(GetParam().text));
}

// Fractions are cut, never rounded: 59.99 gives 00:00:59 and 3599.999 gives 00:59:59. Hours keep
// counting past a day and past two digits: 86400.5 gives 24:00:00 and 360005 gives 100:00:05.
INSTANTIATE_TEST_SUITE_P(Lengths, DurationTexts,
    testing::Values(DurationCase{0.0, "00:00:00"}, DurationCase{59.99, "00:00:59"},
        DurationCase{12.9, "00:00:12"}, DurationCase{3599.999, "00:59:59"},
        DurationCase{3600.0, "01:00:00"}, DurationCase{86399.0, "23:59:59"},
        DurationCase{86400.5, "24:00:00"}, DurationCase{360005.0, "100:00:05"},
        DurationCase{123 * 3600 + 4 * 60 + 5.7, "123:04:05"}));

class SameFile : public testing::Test {
protected:
    QTemporaryDir folder;
    // Writes the name as the content, so every file differs. It uses EXPECT, not ASSERT, because a
    // fatal assertion cannot stand in a function that returns a value.
    QString file(const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(fixtures::writeFile(path, name.toUtf8()));
        return path;
    }
};

TEST_F(SameFile, FollowsLinksAndFolderSteps)
{
    const QString clip = file(QStringLiteral("clip.mp4"));
    const QString link = folder.filePath(QStringLiteral("link.mp4"));
    ASSERT_TRUE(QFile::link(clip, link));
    // The folder exists, so the sub/.. path below also resolves on disk.
    QDir(folder.path()).mkdir(QStringLiteral("sub"));

    EXPECT_TRUE(isSameFile(clip, clip));
    EXPECT_TRUE(isSameFile(clip, link));
    EXPECT_TRUE(isSameFile(clip, folder.path() + QStringLiteral("/sub/../clip.mp4")));
    EXPECT_TRUE(isSameFile(clip, folder.path() + QStringLiteral("/./clip.mp4")));
}

TEST_F(SameFile, TellsApartNamesThatDifferOnlyInCase)
{
    const QString lower = file(QStringLiteral("clip.mp4"));
    const QString upper = file(QStringLiteral("CLIP.mp4"));

    EXPECT_FALSE(isSameFile(lower, upper));
}

TEST_F(SameFile, ComparesPathsOfFilesThatDoNotExist)
{
    const QString missing = folder.filePath(QStringLiteral("gone.mp4"));

    // This test's fresh folder has no sub folder, so this match cannot come from resolving the
    // path on disk.
    EXPECT_TRUE(isSameFile(missing, folder.path() + QStringLiteral("/sub/../gone.mp4")));
    EXPECT_FALSE(isSameFile(missing, folder.filePath(QStringLiteral("other.mp4"))));
}

} // namespace
