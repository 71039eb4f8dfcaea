#include "platform/LibavFileInput.h"

#include "platform/LibavLibrary.h"

#include <QFile>

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kReadBufferBytes = 64 * 1024;

bool isRegularFile(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

} // namespace

LibavDeadline::LibavDeadline(std::chrono::steady_clock::duration allowed, std::stop_token stop)
    : end_(std::chrono::steady_clock::now() + allowed)
    , stop_(std::move(stop))
{
}

bool LibavDeadline::passed() const
{
    return stop_.stop_requested() || std::chrono::steady_clock::now() >= end_;
}

int LibavDeadline::interruptCallback(void* opaque)
{
    return static_cast<const LibavDeadline*>(opaque)->passed() ? 1 : 0;
}

std::unique_ptr<LibavFileInput> LibavFileInput::open(
    const QString& path, const LibavDeadline& deadline, const LibavLibrary& libav)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status { };
    // Looking first keeps us from opening devices at all: opening some has side effects.
    if (::stat(name.constData(), &status) != 0 || !isRegularFile(status))
        return nullptr;
    // Non-blocking, so that a path swapped for a FIFO since the look cannot hang the open;
    // the descriptor is checked again below. For a regular file the flag changes nothing.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    std::unique_ptr<LibavFileInput> input(new LibavFileInput(descriptor, deadline, libav));
    if (::fstat(descriptor, &status) != 0 || !isRegularFile(status))
        return nullptr;

    auto* buffer = static_cast<unsigned char*>(libav.memAlloc(kReadBufferBytes));
    if (!buffer)
        return nullptr;
    input->context_ = libav.ioAllocContext(buffer, kReadBufferBytes, 0, input.get(),
        &LibavFileInput::read, nullptr, &LibavFileInput::seek);
    if (!input->context_) {
        libav.memFree(buffer);
        return nullptr;
    }
    return input;
}

LibavFileInput::LibavFileInput(
    int descriptor, const LibavDeadline& deadline, const LibavLibrary& libav)
    : descriptor_(descriptor)
    , deadline_(deadline)
    , libav_(libav)
{
}

LibavFileInput::~LibavFileInput()
{
    if (context_) {
        // libavformat may have replaced the buffer it was given; free the current one.
        libav_.memFreep(&context_->buffer);
        libav_.ioContextFree(&context_);
    }
    ::close(descriptor_);
}

int LibavFileInput::read(void* opaque, std::uint8_t* buffer, int size)
{
    auto* input = static_cast<LibavFileInput*>(opaque);
    // Demuxers may loop over reads without polling the interrupt callback; a file full of
    // padding must not keep the look going past its deadline.
    if (input->deadline_.passed())
        return AVERROR_EXIT;
    for (;;) {
        const ssize_t count = ::read(input->descriptor_, buffer, static_cast<size_t>(size));
        if (count > 0)
            return static_cast<int>(count);
        if (count == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

std::int64_t LibavFileInput::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* input = static_cast<LibavFileInput*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status { };
        return ::fstat(input->descriptor_, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t position = ::lseek(input->descriptor_, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}
