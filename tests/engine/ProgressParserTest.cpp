/*
 * Tests parseProgress, which reads the first "time=" report in a chunk of encoder output and turns
 * it into percentages for the current-file bar and the overall bar. It also tests shownBarPosition
 * and reading under a decimal-comma locale. Each row gives the chunk, the current file's length,
 * the run's total length, the seconds done before this file, and the two expected values. An empty
 * value means that bar gets nothing.
 */
#include "engine/ProgressParser.h"

#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    const char* name;
    const char* chunk;
    float curSeconds;
    float totalSeconds;
    float doneSeconds;
    std::optional<int> current;
    std::optional<int> overall;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.name;
}

class Progress : public ::testing::TestWithParam<ProgressCase> { };

TEST_P(Progress, SetsTheBarsItShould)
{
    const ProgressCase& c = GetParam();
    const ProgressUpdate update
        = parseProgress(QString::fromUtf8(c.chunk), c.curSeconds, c.totalSeconds, c.doneSeconds);
    EXPECT_EQ(update.current, c.current);
    EXPECT_EQ(update.overall, c.overall);
}

constexpr auto none = std::nullopt;

// Worked rows: time=10.00 of a 40 s file gives 25, and (20 + 10) of 100 gives 30 overall. 39.99/40
// = 99.975 is cut to 99. time=1000 of a 1 s file gives 100000, which refuses both bars even though
// the overall value alone would be 100. time=1 with a total of 0.001 refuses only the overall bar.
const ProgressCase progressCases[] = {
    {"decimal seconds", "frame=  250 fps=50 q=4.0 size=512kB time=10.00 bitrate=419.4kbits/s\r", 40,
        100, 20, 25, 30},
    {"cut toward zero, never rounded up", "time=39.99 bitrate=1", 40, 40, 0, 99, 99},
    {"past the probed length: a value for a full bar", "time=41.20 bitrate=1", 40, 40, 0, 103, 103},
    {"clock form of current encoders", "size=1kB time=00:00:10.00 bitrate=1", 40, 100, 20, 25, 30},
    {"clock form with hours", "time=01:02:03.50 x", 7447, 7447, 0, 50, 50},
    {"slightly negative at the start gives 0", "time=-00:00:00.02 bitrate=N/A", 40, 40, 0, 0, 0},
    {"N/A is ignored", "time=N/A bitrate=N/A", 40, 40, 0, none, none},
    {"a file of length 0 moves no bar", "time=10.00 x", 0, 100, 0, none, none},
    {"a run of length 0 moves no bar", "time=10.00 x", 40, 0, 0, none, none},
    {"no blank after the number: ignored", "frame=1 time=10.00", 40, 40, 0, none, none},
    {"no blank after a clock position: ignored", "time=00:00:10.00", 40, 40, 0, none, none},
    {"only the first report counts", "time=10.00 bitrate=1\rtime=30.00 bitrate=1\r", 40, 40, 0, 25,
        25},
    {"a first report that cannot be read hides later ones", "time=N/A x\rtime=30.00 x\r", 40, 40, 0,
        none, none},
    {"the marker is case-sensitive", "TIME=10.00 x", 40, 40, 0, none, none},
    {"decimal comma is not a number", "time=3,5 x", 40, 40, 0, none, none},
    {"exponent form", "time=1e1 x", 40, 40, 0, 25, 25},
    {"malformed clock", "time=00:61:00.00 x", 40, 40, 0, none, none},
    {"a line end right after the number is no blank", "time=10.00\r\nframe= 2 x", 40, 40, 0, none,
        none},
    {"current beyond what a bar takes stops both bars", "time=1000 x", 1, 1000, 0, none, none},
    {"the overall bar alone beyond what a bar takes", "time=1 x", 1, 0.001f, 0, 100, none},
    {"a negative current refuses both", "time=-2 x", 1, 1, 0, none, none},
    {"a number too large for a float", "time=1e300 x", 40, 40, 0, none, none},
};

INSTANTIATE_TEST_SUITE_P(Chunks, Progress, ::testing::ValuesIn(progressCases));

// Clamps only at the top: 103 and 65535 both show as 100, and values up to 100 are unchanged.
TEST(ProgressBar, ShowsValuesAboveHundredAsFull)
{
    EXPECT_EQ(shownBarPosition(0), 0);
    EXPECT_EQ(shownBarPosition(99), 99);
    EXPECT_EQ(shownBarPosition(100), 100);
    EXPECT_EQ(shownBarPosition(103), 100);
    EXPECT_EQ(shownBarPosition(65535), 100);
}

// Both Qt's default locale and the C library's numeric locale are switched to a locale with
// a decimal comma; the position is still read with a point.
TEST(ProgressInLocale, DecimalCommaLocaleStillReadsThePoint)
{
    // The previous Qt default locale and C numeric locale are saved here and restored before the
    // EXPECTs, so that a failing check cannot leave later tests in the German locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // Tries two common names of the locale. When neither is installed, setlocale returns null for
    // both, and the test only logs it.
    const bool cLocaleSwitched
        = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");

    const ProgressUpdate update = parseProgress(u"time=12.50 bitrate=1", 25, 50, 0);
    const ProgressUpdate comma = parseProgress(u"time=12,50 bitrate=1", 25, 50, 0);

    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previous);
    // 12.50 of 25 s gives 50 for the current bar, and (0 + 12.50) of 50 gives 25 overall.
    EXPECT_EQ(update.current, 50);
    EXPECT_EQ(update.overall, 25);
    EXPECT_EQ(comma.current, std::nullopt);
    if (!cLocaleSwitched)
        GTEST_LOG_(INFO) << "no de_DE locale installed; only Qt's default locale was switched";
}

} // namespace
