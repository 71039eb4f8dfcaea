/*
 * Loads libavutil, libavcodec and libavformat at run time, by file names built from the major
 * versions in the headers the program was compiled with, and fills LibavLibrary's function
 * pointers from them. shared() runs open() once per process, and every later call gets the same
 * object, or the same null.
 */
#include "platform/LibavLibrary.h"

extern "C" {
#include <libavcodec/version_major.h>
#include <libavformat/version_major.h>
#include <libavutil/version.h>
}

#include <QString>

namespace {

// A library's file name carries its major version, the one its interface is tied to.
QString fileName(const char* name, int majorVersion)
{
    // For example, name "avformat" with major version 59 gives "libavformat.so.59".
    return QStringLiteral("lib%1.so.%2").arg(QLatin1String(name)).arg(majorVersion);
}

} // namespace

const LibavLibrary* LibavLibrary::shared()
{
    // A failed open is kept too: the null is stored once and the libraries are never looked for
    // again.
    static const std::unique_ptr<const LibavLibrary> libraries = open();
    return libraries.get();
}

std::unique_ptr<const LibavLibrary> LibavLibrary::open()
{
    // Made with new because the constructor is private to the class.
    std::unique_ptr<LibavLibrary> libav(new LibavLibrary);
    libav->util_ = SharedLibrary::open(fileName("avutil", LIBAVUTIL_VERSION_MAJOR));
    libav->codec_ = SharedLibrary::open(fileName("avcodec", LIBAVCODEC_VERSION_MAJOR));
    libav->format_ = SharedLibrary::open(fileName("avformat", LIBAVFORMAT_VERSION_MAJOR));
    const SharedLibrary* util = libav->util_.get();
    const SharedLibrary* codec = libav->codec_.get();
    const SharedLibrary* format = libav->format_.get();
    // All three must load; a single missing library makes the whole set null.
    if (!util || !codec || !format)
        return nullptr;
    // The chain stops at the first function not found, leaving later pointers null, but the object
    // is dropped in that case anyway.
    const bool complete = util->resolve("av_dict_set", libav->dictSet)
        && util->resolve("av_dict_free", libav->dictFree)
        && util->resolve("av_dict_get", libav->dictGet)
        && util->resolve("av_malloc", libav->memAlloc) && util->resolve("av_free", libav->memFree)
        && util->resolve("av_freep", libav->memFreep)
        && util->resolve("av_log_set_level", libav->logSetLevel)
        && codec->resolve("avcodec_descriptor_get", libav->codecDescriptorGet)
        && format->resolve("av_probe_input_buffer2", libav->probeInputBuffer2)
        && format->resolve("avio_alloc_context", libav->ioAllocContext)
        && format->resolve("avio_context_free", libav->ioContextFree)
        && format->resolve("avio_seek", libav->ioSeek)
        && format->resolve("avformat_alloc_context", libav->formatAllocContext)
        && format->resolve("avformat_open_input", libav->formatOpenInput)
        && format->resolve("avformat_find_stream_info", libav->formatFindStreamInfo)
        && format->resolve("avformat_close_input", libav->formatCloseInput);
    if (!complete)
        return nullptr;
    // Only the level is lowered: a log handler installed by another part of the program
    // (the player installs its own) stays in place and keeps its own filtering.
    libav->logSetLevel(AV_LOG_QUIET);
    // Returned as a pointer to const, so callers cannot reassign the functions.
    return libav;
}
