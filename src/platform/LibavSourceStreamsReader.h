#pragma once

#include "media/SourceStreams.h"
#include "platform/LibavFormatFile.h"

// SourceStreamsReader on FFmpeg's libavformat, in process, bounded as the media prober is.
// Containers with a header (Matroska, MP4, FLAC, MP3, Ogg) are read from their header alone,
// which costs a small part of a conversion; streams found only by reading packets (MPEG-TS)
// are identified by a stream analysis.
class LibavSourceStreamsReader final : public SourceStreamsReader {
public:
    std::optional<SourceStreams> read(const QString& path, std::stop_token stop) const override;
};
