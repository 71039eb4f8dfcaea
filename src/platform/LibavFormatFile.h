#pragma once

#include "platform/LibavFileInput.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>

struct AVFormatContext;

// A file opened with libavformat for a bounded look: recognised from its content, read
// through LibavFileInput, never following references to other files, and given up when its
// time limit has passed or a stop is requested.
class LibavFormatFile {
public:
    struct Limits {
        std::int64_t analysisBytes = 5'000'000;
        std::chrono::microseconds analysisMediaTime = std::chrono::seconds(5);
        std::chrono::milliseconds timeLimit = std::chrono::seconds(10);
    };

    // The opened file with its header read, or null when it is no media libavformat can
    // open (or the libraries are missing).
    static std::unique_ptr<LibavFormatFile> open(
        const QString& path, const Limits& limits, std::stop_token stop);

    ~LibavFormatFile();
    LibavFormatFile(const LibavFormatFile&) = delete;
    LibavFormatFile& operator=(const LibavFormatFile&) = delete;

    // Reads into the streams until each is identified; false when that failed or the time
    // limit passed.
    bool findStreamInfo();

    AVFormatContext& context() const { return *context_; }
    const LibavLibrary& libav() const { return libav_; }

private:
    LibavFormatFile(const LibavLibrary& libav, const Limits& limits, std::stop_token stop);

    const LibavLibrary& libav_;
    LibavDeadline deadline_;
    std::unique_ptr<LibavFileInput> input_;
    AVFormatContext* context_ = nullptr;
};
