#pragma once

#include "media/MediaProber.h"

#include <chrono>
#include <cstdint>

// MediaProber on FFmpeg's libavformat, in process. Every look is bounded: it reads at
// most a few megabytes for stream analysis, analyses at most a few seconds of media, and
// gives up when its time limit has passed. The libraries are loaded by the first look; where
// they are missing, every file is refused as not media.
class LibavMediaProber final : public MediaProber {
public:
    struct Limits {
        std::int64_t analysisBytes = 5'000'000;
        std::chrono::microseconds analysisMediaTime = std::chrono::seconds(5);
        std::chrono::milliseconds timeLimit = std::chrono::seconds(10);
    };

    LibavMediaProber();
    explicit LibavMediaProber(Limits limits);

    std::optional<std::vector<StreamInfo>> inspect(
        const QString& path, std::stop_token stop) const override;

private:
    Limits limits_;
};
