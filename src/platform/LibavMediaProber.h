#pragma once

#include "media/MediaProber.h"
#include "platform/LibavFormatFile.h"

// MediaProber on FFmpeg's libavformat, in process. Every look is bounded: it reads at
// most a few megabytes for stream analysis, analyses at most a few seconds of media, and
// gives up when its time limit has passed. The libraries are loaded by the first look; where
// they are missing, every file is refused as not media.
class LibavMediaProber final : public MediaProber {
public:
    using Limits = LibavFormatFile::Limits;

    LibavMediaProber();
    explicit LibavMediaProber(Limits limits);

    std::optional<std::vector<StreamInfo>> inspect(
        const QString& path, std::stop_token stop) const override;

private:
    Limits limits_;
};
