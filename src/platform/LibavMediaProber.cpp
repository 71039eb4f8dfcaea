#include "platform/LibavMediaProber.h"

#include "platform/LibavFileInput.h"
#include "platform/LibavLibrary.h"

#include <QFile>

#include <memory>

namespace {

// How much of the file's start the format may be recognised from.
constexpr unsigned kFormatProbeBytes = 1u << 20;

struct FormatContextCloser {
    decltype(&::avformat_close_input) formatCloseInput;
    void operator()(AVFormatContext* context) const { formatCloseInput(&context); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;

// One option dictionary per stream for stream analysis, freed with the owner.
class StreamOptions {
public:
    StreamOptions(unsigned count, const LibavLibrary& libav)
        : libav_(libav)
        , dictionaries_(count, nullptr)
    {
        // One decoder thread: analysis decodes a few frames only, and starting a thread
        // pool per stream would cost more than it saves.
        for (AVDictionary*& options : dictionaries_)
            libav_.dictSet(&options, "threads", "1", 0);
    }
    ~StreamOptions()
    {
        for (AVDictionary*& options : dictionaries_)
            libav_.dictFree(&options);
    }
    StreamOptions(const StreamOptions&) = delete;
    StreamOptions& operator=(const StreamOptions&) = delete;

    AVDictionary** data() { return dictionaries_.empty() ? nullptr : dictionaries_.data(); }

private:
    const LibavLibrary& libav_;
    std::vector<AVDictionary*> dictionaries_;
};

// The file is the whole input: playlists, image sequences and references to other files
// are not followed.
int refuseFurtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// The demuxer for the file. Some demuxers claim a file by its name alone (a source file
// ending in .rs is a raster image by name); a match that is not certain must therefore be
// found again from the content alone, by the same demuxer.
const AVInputFormat* recogniseFormat(
    AVIOContext* io, const QByteArray& name, const LibavLibrary& libav)
{
    const AVInputFormat* byNameAndContent = nullptr;
    const int score = libav.probeInputBuffer2(
        io, &byNameAndContent, name.constData(), nullptr, 0, kFormatProbeBytes);
    if (score < 0 || !byNameAndContent)
        return nullptr;
    if (score < AVPROBE_SCORE_MAX) {
        const AVInputFormat* byContent = nullptr;
        if (libav.ioSeek(io, 0, SEEK_SET) < 0
            || libav.probeInputBuffer2(io, &byContent, "", nullptr, 0, kFormatProbeBytes) < 0
            || byContent != byNameAndContent)
            return nullptr;
    }
    return libav.ioSeek(io, 0, SEEK_SET) < 0 ? nullptr : byNameAndContent;
}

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
    const LibavLibrary* libav = LibavLibrary::shared();
    if (!libav)
        return std::nullopt;
    const LibavDeadline deadline(limits_.timeLimit, std::move(stop));
    const std::unique_ptr<LibavFileInput> input = LibavFileInput::open(path, deadline, *libav);
    if (!input)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    const AVInputFormat* format = recogniseFormat(input->context(), name, *libav);
    if (!format)
        return std::nullopt;

    FormatContextPtr owner(libav->formatAllocContext(), {libav->formatCloseInput});
    if (!owner)
        return std::nullopt;
    owner->pb = input->context();
    owner->flags |= AVFMT_FLAG_CUSTOM_IO;
    owner->interrupt_callback
        = {&LibavDeadline::interruptCallback, const_cast<LibavDeadline*>(&deadline)};
    owner->io_open = &refuseFurtherFiles;
    owner->probesize = limits_.analysisBytes;
    owner->max_analyze_duration = limits_.analysisMediaTime.count();
    // On failure avformat_open_input frees the context itself.
    AVFormatContext* context = owner.release();
    if (libav->formatOpenInput(&context, name.constData(), format, nullptr) < 0)
        return std::nullopt;
    owner.reset(context);

    StreamOptions analysisOptions(context->nb_streams, *libav);
    if (libav->formatFindStreamInfo(context, analysisOptions.data()) < 0 || deadline.passed())
        return std::nullopt;

    std::vector<StreamInfo> streams;
    streams.reserve(context->nb_streams);
    for (unsigned index = 0; index < context->nb_streams; ++index) {
        const AVStream& stream = *context->streams[index];
        streams.push_back({kindOf(stream, *libav), lengthOf(stream, *context)});
    }
    return streams;
}
