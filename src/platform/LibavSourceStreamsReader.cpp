/*
 * Describes a media file's streams for SourceStreamsReader. read() opens the file through
 * LibavFormatFile with default limits and runs a stream analysis only where the header lists
 * nothing. It then maps every AVStream through readStream(), which uses kindOf() and tag(). Last
 * it adds the chapter count and whether the container carries tags a user set.
 */
#include "platform/LibavSourceStreamsReader.h"

#include "platform/LibavLibrary.h"

#include <QSet>

#include <memory>

namespace {

QString tag(const AVDictionary* tags, const char* key, const LibavLibrary& libav)
{
    // No previous entry and flags 0 give the first entry with that key, matched without regard to
    // case; a missing key gives an empty string.
    const AVDictionaryEntry* entry = libav.dictGet(tags, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

// Tags every muxer writes of its own accord, which no user set.
bool hasUserTags(const AVDictionary* tags, const LibavLibrary& libav)
{
    static const QSet<QString> muxerTags{"encoder", "major_brand", "minor_version",
        "compatible_brands", "creation_time", "duration", "encoded_by"};
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the last one found
    // walks the dictionary until null.
    while ((entry = libav.dictGet(tags, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // Compared in lower case, so "Encoder" counts as a muxer tag; tags {encoder, title} give
        // true at title.
        if (!muxerTags.contains(QString::fromUtf8(entry->key).toLower()))
            return true;
    }
    return false;
}

SourceStreamKind kindOf(const AVStream& stream)
{
    // Tested before the codec type, since a cover picture is carried as a video stream.
    if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
        return SourceStreamKind::Cover;
    switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return SourceStreamKind::Video;
    case AVMEDIA_TYPE_AUDIO:
        return SourceStreamKind::Audio;
    case AVMEDIA_TYPE_SUBTITLE:
        return SourceStreamKind::Subtitle;
    case AVMEDIA_TYPE_ATTACHMENT:
        return SourceStreamKind::Attachment;
    default:
        return SourceStreamKind::Other;
    }
}

SourceStream readStream(const AVStream& stream, int index, const LibavLibrary& libav)
{
    SourceStream read;
    read.index = index;
    read.kind = kindOf(stream);
    const AVCodecParameters& parameters = *stream.codecpar;
    // An unknown codec turns any kind but Attachment into Other. A known one names the codec, and
    // its text or bitmap subtitle property sets the form, which otherwise keeps its default.
    if (const AVCodecDescriptor* codec = libav.codecDescriptorGet(parameters.codec_id)) {
        read.codec = QString::fromLatin1(codec->name);
        if (codec->props & AV_CODEC_PROP_TEXT_SUB)
            read.subtitleForm = SubtitleForm::Text;
        else if (codec->props & AV_CODEC_PROP_BITMAP_SUB)
            read.subtitleForm = SubtitleForm::Bitmap;
    } else if (read.kind != SourceStreamKind::Attachment) {
        read.kind = SourceStreamKind::Other; // nothing the encoder could read
    }
    read.language = tag(stream.metadata, "language", libav);
    read.title = tag(stream.metadata, "title", libav);
    read.isDefault = stream.disposition & AV_DISPOSITION_DEFAULT;
    read.fileName = tag(stream.metadata, "filename", libav);
    read.mimeType = tag(stream.metadata, "mimetype", libav);
    read.comment = tag(stream.metadata, "comment", libav);
    if (read.kind == SourceStreamKind::Cover) {
        // The bytes are copied, so the picture outlives the file, which is closed when read()
        // returns.
        read.picture = QByteArray(
            reinterpret_cast<const char*>(stream.attached_pic.data), stream.attached_pic.size);
        read.width = parameters.width;
        read.height = parameters.height;
    }
    return read;
}

} // namespace

std::optional<SourceStreams> LibavSourceStreamsReader::read(
    const QString& path, std::stop_token stop) const
{
    const std::unique_ptr<LibavFormatFile> file
        = LibavFormatFile::open(path, LibavFormatFile::Limits{}, std::move(stop));
    if (!file)
        return std::nullopt;
    const AVFormatContext& context = file->context();
    // A container flagged as having no header, or listing no stream, is analysed and refused when
    // that fails; one whose header lists streams is read as it stands.
    if (((context.ctx_flags & AVFMTCTX_NOHEADER) || context.nb_streams == 0)
        && !file->findStreamInfo())
        return std::nullopt;
    const LibavLibrary& libav = file->libav();
    SourceStreams streams;
    for (unsigned index = 0; index < context.nb_streams; ++index)
        streams.streams += readStream(*context.streams[index], int(index), libav);
    // Only counted; the chapters themselves are not read.
    streams.chapterCount = int(context.nb_chapters);
    streams.hasTags = hasUserTags(context.metadata, libav);
    return streams;
}
