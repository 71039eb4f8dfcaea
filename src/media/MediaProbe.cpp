/*
 * Probes a file through a MediaProber and condenses its streams into the facts one list row shows;
 * it also formats durations and compares paths for the list. probeMedia rejects missing paths and
 * folders before asking the inspector. It then counts video and audio streams with summarise and
 * takes the longest stream length as the duration.
 */
#include "media/MediaProbe.h"

#include "media/MediaProber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

#include <sys/stat.h>

namespace {

struct StreamSummary {
    int videoStreams = 0;
    int audioStreams = 0;
    double longestLength = 0.0;
};

StreamSummary summarise(const std::vector<StreamInfo>& streams)
{
    StreamSummary summary;
    for (const StreamInfo& stream : streams) {
        if (stream.kind == StreamKind::Video)
            ++summary.videoStreams;
        else if (stream.kind == StreamKind::Audio)
            ++summary.audioStreams;
        // Every stream's length counts, also that of a stream that is neither video nor audio.
        if (stream.lengthSeconds && *stream.lengthSeconds > summary.longestLength)
            summary.longestLength = *stream.lengthSeconds;
    }
    return summary;
}

QString twoDigits(std::int64_t value)
{
    // Pads to two digits but keeps more, so 100 hours stay "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<MediaFacts> probeMedia(
    const QString& path, const MediaProber& inspector, std::stop_token stop)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        return std::nullopt;
    // A size of -1 does not stop the probe.
    const std::int64_t size = fileSizeOnDisk(path);

    const std::optional<std::vector<StreamInfo>> streams = inspector.inspect(path, std::move(stop));
    if (!streams)
        return std::nullopt;
    const StreamSummary summary = summarise(*streams);
    if (summary.videoStreams == 0 && summary.audioStreams == 0)
        return std::nullopt;
    return MediaFacts{
        path, size, summary.videoStreams > 0, summary.audioStreams > 0, summary.longestLength};
}

std::int64_t fileSizeOnDisk(const QString& path)
{
    struct stat status { };
    // stat follows links, so a link reports its target's size.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return status.st_size;
}

QString durationText(double seconds)
{
    // Lengths come from the inspector; anything not a sane count of seconds shows as 0
    // rather than overflowing the conversion to an integer.
    constexpr double kLongest
        = static_cast<double>(std::numeric_limits<std::int32_t>::max()) * 3600;
    // A NaN fails both comparisons and shows as 0. A value of 3725.9 s truncates to 3725 and reads
    // "01:02:05".
    const std::int64_t whole
        = seconds >= 0 && seconds < kLongest ? static_cast<std::int64_t>(std::trunc(seconds)) : 0;
    return twoDigits(whole / 3600) + QLatin1Char(':') + twoDigits(whole % 3600 / 60)
        + QLatin1Char(':') + twoDigits(whole % 60);
}

QString canonicalPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, hence the cleaned absolute form.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool isSameFile(const QString& first, const QString& second)
{
    return canonicalPath(first) == canonicalPath(second);
}
