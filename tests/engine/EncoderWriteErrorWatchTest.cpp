/*
 * Feeds text pieces into an EncoderWriteErrorWatch one by one, as an encoder's output might
 * arrive, and then checks whether it reported a write error. Each case gives the pieces and the
 * expected verdict. PrintTo and the name generator put the case's name into test names and failure
 * output.
 */
#include "engine/EncoderWriteErrorWatch.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct WatchCase {
    const char* name;
    QStringList pieces;
    bool writeError;
};

void PrintTo(const WatchCase& watchCase, std::ostream* out)
{
    *out << watchCase.name;
}

class WriteErrorWatch : public ::testing::TestWithParam<WatchCase> { };

TEST_P(WriteErrorWatch, SeesTheMessagesInAnyPieces)
{
    EncoderWriteErrorWatch watch;
    for (const QString& piece : GetParam().pieces)
        watch.scan(piece);
    EXPECT_EQ(watch.sawWriteError(), GetParam().writeError);
}

// Debian's ffmpeg on a full disk: the trailer follows a progress line on the same line.
const QString fullDisk = QStringLiteral(
    "frame=    1 fps=0.0 q=2.0 size=      10kB time=00:00:00.04 bitrate=1999.2kbits/s "
    "speed=7.98x    Error writing trailer of /media/out/one.avi: No space left on device\n");

// The true cases show that a message may be split anywhere, even one character to a piece.
// "far_apart" expects no match when 5000 other characters separate the halves of a message.
// "other_errors" shows that other lines starting with "Error" do not count.
INSTANTIATE_TEST_SUITE_P(Output, WriteErrorWatch,
    ::testing::Values(WatchCase{"trailer", {fullDisk}, true},
        WatchCase{"closing", {"Error closing file /out/a.avi: Input/output error\n"}, true},
        WatchCase{
            "split_across_pieces", {"speed=1x  Error wri", "ting trai", "ler of /out/a.avi"}, true},
        WatchCase{"one_character_a_piece",
            QString("x Error closing file y").split(QString(), Qt::SkipEmptyParts), true},
        WatchCase{
            "ordinary_run", {"frame=50 time=00:00:02.00\n", "video:95kB audio:11kB\n"}, false},
        WatchCase{"other_errors",
            {"Error while decoding stream #0:0\n", "Error closing vstats file\n"}, false},
        WatchCase{"far_apart", {"Error writing ", QString(5000, u'x'), "trailer of"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
