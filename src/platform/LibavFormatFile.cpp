#include "platform/LibavFormatFile.h"

#include "platform/LibavLibrary.h"

#include <QFile>

#include <vector>

namespace {

// How much of the file's start the format may be recognised from.
constexpr unsigned kFormatProbeBytes = 1u << 20;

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

} // namespace

LibavFormatFile::LibavFormatFile(
    const LibavLibrary& libav, const Limits& limits, std::stop_token stop)
    : libav_(libav)
    , deadline_(limits.timeLimit, std::move(stop))
{
}

LibavFormatFile::~LibavFormatFile()
{
    if (context_)
        libav_.formatCloseInput(&context_);
}

std::unique_ptr<LibavFormatFile> LibavFormatFile::open(
    const QString& path, const Limits& limits, std::stop_token stop)
{
    const LibavLibrary* libav = LibavLibrary::shared();
    if (!libav)
        return nullptr;
    std::unique_ptr<LibavFormatFile> file(new LibavFormatFile(*libav, limits, std::move(stop)));
    file->input_ = LibavFileInput::open(path, file->deadline_, *libav);
    if (!file->input_)
        return nullptr;
    const QByteArray name = QFile::encodeName(path);
    const AVInputFormat* format = recogniseFormat(file->input_->context(), name, *libav);
    if (!format)
        return nullptr;

    AVFormatContext* context = libav->formatAllocContext();
    if (!context)
        return nullptr;
    context->pb = file->input_->context();
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->interrupt_callback = {&LibavDeadline::interruptCallback, &file->deadline_};
    context->io_open = &refuseFurtherFiles;
    context->probesize = limits.analysisBytes;
    context->max_analyze_duration = limits.analysisMediaTime.count();
    // On failure avformat_open_input frees the context itself.
    if (libav->formatOpenInput(&context, name.constData(), format, nullptr) < 0)
        return nullptr;
    file->context_ = context;
    return file;
}

bool LibavFormatFile::findStreamInfo()
{
    StreamOptions analysisOptions(context_->nb_streams, libav_);
    return libav_.formatFindStreamInfo(context_, analysisOptions.data()) >= 0
        && !deadline_.passed();
}
