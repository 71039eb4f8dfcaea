// Files of any content offered to the media list: the look into them with libavformat must
// end in time with rows that make sense, or with no row.
#include "media/MediaProbe.h"
#include "platform/LibavMediaProber.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The name can decide which demuxer claims a file, so every input is offered under several.
const QStringList fileNames = {QStringLiteral("input"), QStringLiteral("input.mp4"),
    QStringLiteral("input.mp3"), QStringLiteral("input.m3u8"), QStringLiteral("input.rs")};

const LibavMediaProber& inspector()
{
    using namespace std::chrono_literals;
    static const LibavMediaProber shared(LibavMediaProber::Limits{1'000'000, 2s, 3s});
    return shared;
}

void checkRow(const MediaRowTexts& row, const QString& path, std::size_t size)
{
    static const QRegularExpression durationCell(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2,}:[0-5][0-9]:[0-5][0-9]")));
    const QStringList yesNo = {QStringLiteral("Yes"), QStringLiteral("No")};
    FUZZ_CHECK(row[0] == path);
    FUZZ_CHECK(row[1] == QString::number(size));
    FUZZ_CHECK(yesNo.contains(row[2]) && yesNo.contains(row[3]));
    FUZZ_CHECK(row[2] == yesNo[0] || row[3] == yesNo[0]);
    FUZZ_CHECK(durationCell.match(row[4]).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList paths = [] {
        QStringList list;
        for (const QString& name : fileNames)
            list << fuzzing::ScratchPath(name);
        return list;
    }();
    for (const QString& path : paths) {
        fuzzing::WriteFile(path, data, size);
        if (const std::optional<MediaRowTexts> row = probeMedia(path, inspector()))
            checkRow(*row, path, size);
    }
    return 0;
}
