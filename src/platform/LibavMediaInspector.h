#pragma once

#include "platform/MediaInspector.h"

#include <chrono>
#include <cstdint>

// MediaInspector on FFmpeg's libavformat, in process. Every look is bounded: it reads at
// most a few megabytes for stream analysis, analyses at most a few seconds of media, and
// gives up when its time limit has passed.
class LibavMediaInspector final : public MediaInspector {
public:
    struct Limits {
        std::int64_t analysisBytes = 5'000'000;
        std::chrono::microseconds analysisMediaTime = std::chrono::seconds(5);
        std::chrono::milliseconds timeLimit = std::chrono::seconds(10);
    };

    LibavMediaInspector();
    explicit LibavMediaInspector(Limits limits);

    std::optional<std::vector<StreamInfo>> inspect(const QString& path,
                                                   std::stop_token stop) const override;

private:
    Limits limits_;
};
