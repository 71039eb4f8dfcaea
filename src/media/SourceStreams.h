#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// What a source holds beyond its first video and audio stream, as a conversion that keeps
// every stream needs to know it: each stream in container order, the chapters, the tags.

enum class SourceStreamKind {
    Video, // a moving picture; a still attached as cover art is a Cover
    Audio,
    Subtitle,
    Cover,      // an attached picture: cover art, or an image attached to a Matroska file
    Attachment, // a file attached to the container (a font)
    Other,      // data streams and anything not decoded
};

enum class SubtitleForm { Text, Bitmap, Unknown };

struct SourceStream {
    int index = 0; // the stream's position in the source, as the encoder's -map counts
    SourceStreamKind kind = SourceStreamKind::Other;
    QString codec; // libavcodec's codec name ("h264", "subrip", "mjpeg")
    SubtitleForm subtitleForm = SubtitleForm::Unknown;
    QString language;
    QString title;
    bool isDefault = false;
    // Covers and attachments: the name and type the file was attached with, if any, and the
    // "comment" tag that says which picture a cover is ("Cover (front)").
    QString fileName;
    QString mimeType;
    QString comment;
    // Covers: the picture's bytes and size, as the source stores them.
    QByteArray picture;
    int width = 0;
    int height = 0;
};

struct SourceStreams {
    QList<SourceStream> streams;
    int chapterCount = 0;
    bool hasTags = false; // global tags a user set (a title, an artist), not the muxer's own
};

// Reads a source's streams. Implementations are safe to call from any thread.
class SourceStreamsReader {
public:
    virtual ~SourceStreamsReader() = default;

    // The file's streams, or nothing when it cannot be opened as media or the look took too
    // long. A stop request ends the look early, as a failure.
    virtual std::optional<SourceStreams> read(const QString& path, std::stop_token stop) const = 0;
};
