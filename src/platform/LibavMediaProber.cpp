#include "platform/LibavMediaProber.h"

#include "platform/LibavLibrary.h"

#include <memory>

namespace {

// A stream is video or audio only when it was really identified: a codec libavcodec knows,
// and a frame size or a sample rate. A still picture attached as cover art is not video.
StreamKind kindOf(const AVStream& stream, const LibavLibrary& libav)
{
    const AVCodecParameters& parameters = *stream.codecpar;
    if (!libav.codecDescriptorGet(parameters.codec_id)
        || (stream.disposition & AV_DISPOSITION_ATTACHED_PIC))
        return StreamKind::Other;
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO && parameters.width > 0
        && parameters.height > 0)
        return StreamKind::Video;
    if (parameters.codec_type == AVMEDIA_TYPE_AUDIO && parameters.sample_rate > 0)
        return StreamKind::Audio;
    return StreamKind::Other;
}

// The stream's own length, else the container's.
std::optional<double> lengthOf(const AVStream& stream, const AVFormatContext& container)
{
    if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0 && stream.time_base.den > 0)
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (container.duration != AV_NOPTS_VALUE && container.duration >= 0)
        return static_cast<double>(container.duration) / AV_TIME_BASE;
    return std::nullopt;
}

} // namespace

LibavMediaProber::LibavMediaProber()
    : LibavMediaProber(Limits{})
{
}

LibavMediaProber::LibavMediaProber(Limits limits)
    : limits_(limits)
{
}

std::optional<std::vector<StreamInfo>> LibavMediaProber::inspect(
    const QString& path, std::stop_token stop) const
{
    const std::unique_ptr<LibavFormatFile> file
        = LibavFormatFile::open(path, limits_, std::move(stop));
    if (!file || !file->findStreamInfo())
        return std::nullopt;
    const AVFormatContext& context = file->context();
    std::vector<StreamInfo> streams;
    streams.reserve(context.nb_streams);
    for (unsigned index = 0; index < context.nb_streams; ++index) {
        const AVStream& stream = *context.streams[index];
        streams.push_back({kindOf(stream, file->libav()), lengthOf(stream, context)});
    }
    return streams;
}
