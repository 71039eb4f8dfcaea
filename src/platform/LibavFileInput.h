#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>

struct AVIOContext;
class LibavLibrary;

// The time a look into one file may take, and the caller's wish to end it early.
// libavformat polls it through its interrupt callback; file reads poll it too.
class LibavDeadline {
public:
    LibavDeadline(std::chrono::steady_clock::duration allowed, std::stop_token stop);

    bool passed() const;

    // For AVIOInterruptCB: opaque is a LibavDeadline.
    static int interruptCallback(void* opaque);

private:
    std::chrono::steady_clock::time_point end_;
    std::stop_token stop_;
};

// A regular file opened for reading and offered to libavformat as its I/O context.
// Reading goes through our own descriptor, so libavformat never opens the path itself.
class LibavFileInput {
public:
    // Opens path if it is a regular file we may read. Anything else (FIFO, device, socket,
    // directory, unreadable or missing file) is refused without an open that could block.
    static std::unique_ptr<LibavFileInput> open(
        const QString& path, const LibavDeadline& deadline, const LibavLibrary& libav);

    ~LibavFileInput();
    LibavFileInput(const LibavFileInput&) = delete;
    LibavFileInput& operator=(const LibavFileInput&) = delete;

    AVIOContext* context() const { return context_; }

private:
    LibavFileInput(int descriptor, const LibavDeadline& deadline, const LibavLibrary& libav);

    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int descriptor_;
    const LibavDeadline& deadline_;
    const LibavLibrary& libav_;
    AVIOContext* context_ = nullptr;
};
