#include "platform/LibavMediaProber.h"

#include "platform/LibavFileInput.h"

#include <QFile>

extern "C" {
#include <libavcodec/codec_desc.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <memory>
#include <mutex>

namespace {

// How much of the file's start the format may be recognised from.
constexpr unsigned kFormatProbeBytes = 1u << 20;

struct FormatContextCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;

// One option dictionary per stream for stream analysis, freed with the owner.
class StreamOptions {
public:
    explicit StreamOptions(unsigned count) : dictionaries_(count, nullptr)
    {
        // One decoder thread: analysis decodes a few frames only, and starting a thread
        // pool per stream would cost more than it saves.
        for (AVDictionary*& options : dictionaries_)
            av_dict_set(&options, "threads", "1", 0);
    }
    ~StreamOptions()
    {
        for (AVDictionary*& options : dictionaries_)
            av_dict_free(&options);
    }
    StreamOptions(const StreamOptions&) = delete;
    StreamOptions& operator=(const StreamOptions&) = delete;

    AVDictionary** data() { return dictionaries_.empty() ? nullptr : dictionaries_.data(); }

private:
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
const AVInputFormat* recogniseFormat(AVIOContext* io, const QByteArray& name)
{
    const AVInputFormat* byNameAndContent = nullptr;
    const int score = av_probe_input_buffer2(io, &byNameAndContent, name.constData(), nullptr, 0,
                                             kFormatProbeBytes);
    if (score < 0 || !byNameAndContent)
        return nullptr;
    if (score < AVPROBE_SCORE_MAX) {
        const AVInputFormat* byContent = nullptr;
        if (avio_seek(io, 0, SEEK_SET) < 0
            || av_probe_input_buffer2(io, &byContent, "", nullptr, 0, kFormatProbeBytes) < 0
            || byContent != byNameAndContent)
            return nullptr;
    }
    return avio_seek(io, 0, SEEK_SET) < 0 ? nullptr : byNameAndContent;
}

// A stream is video or audio only when it was really identified: a codec libavcodec knows,
// and a frame size or a sample rate. A still picture attached as cover art is not video.
StreamKind kindOf(const AVStream& stream)
{
    const AVCodecParameters& parameters = *stream.codecpar;
    if (!avcodec_descriptor_get(parameters.codec_id)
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

// libavformat's default log handler writes every complaint about an unrecognised file to
// the terminal. Only the level is lowered, once: a log handler installed by another part of
// the program (the player installs its own) stays in place and keeps its own filtering.
void quietLibavLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

LibavMediaProber::LibavMediaProber() : LibavMediaProber(Limits{}) {}

LibavMediaProber::LibavMediaProber(Limits limits) : limits_(limits)
{
    quietLibavLog();
}

std::optional<std::vector<StreamInfo>> LibavMediaProber::inspect(const QString& path,
                                                                    std::stop_token stop) const
{
    const LibavDeadline deadline(limits_.timeLimit, std::move(stop));
    const std::unique_ptr<LibavFileInput> input = LibavFileInput::open(path, deadline);
    if (!input)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    const AVInputFormat* format = recogniseFormat(input->context(), name);
    if (!format)
        return std::nullopt;

    FormatContextPtr owner(avformat_alloc_context());
    if (!owner)
        return std::nullopt;
    owner->pb = input->context();
    owner->flags |= AVFMT_FLAG_CUSTOM_IO;
    owner->interrupt_callback = {&LibavDeadline::interruptCallback,
                                 const_cast<LibavDeadline*>(&deadline)};
    owner->io_open = &refuseFurtherFiles;
    owner->probesize = limits_.analysisBytes;
    owner->max_analyze_duration = limits_.analysisMediaTime.count();
    // On failure avformat_open_input frees the context itself.
    AVFormatContext* context = owner.release();
    if (avformat_open_input(&context, name.constData(), format, nullptr) < 0)
        return std::nullopt;
    owner.reset(context);

    StreamOptions analysisOptions(context->nb_streams);
    if (avformat_find_stream_info(context, analysisOptions.data()) < 0 || deadline.passed())
        return std::nullopt;

    std::vector<StreamInfo> streams;
    streams.reserve(context->nb_streams);
    for (unsigned index = 0; index < context->nb_streams; ++index) {
        const AVStream& stream = *context->streams[index];
        streams.push_back({kindOf(stream), lengthOf(stream, *context)});
    }
    return streams;
}
