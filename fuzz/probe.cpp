// Files of any content offered to the media list: the look into them with libavformat must
// end in time with records that make sense, or with none.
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

void checkFile(const MediaFacts& file, const QString& path, std::size_t size)
{
    static const QRegularExpression durationCell(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2,}:[0-5][0-9]:[0-5][0-9]")));
    FUZZ_CHECK(file.path == path);
    FUZZ_CHECK(file.sizeBytes == std::int64_t(size));
    FUZZ_CHECK(file.hasVideo || file.hasAudio);
    FUZZ_CHECK(file.durationSeconds >= 0);
    FUZZ_CHECK(durationCell.match(durationText(file.durationSeconds)).hasMatch());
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
        if (const std::optional<MediaFacts> file = probeMedia(path, inspector()))
            checkFile(*file, path, size);
    }
    return 0;
}
