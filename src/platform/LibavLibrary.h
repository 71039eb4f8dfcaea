#pragma once

#include "platform/SharedLibrary.h"

extern "C" {
#include <libavcodec/codec_desc.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <memory>

// The FFmpeg functions the media prober and the stream reader call, found in libavformat,
// libavcodec and libavutil when a file is first looked into. The program does not link them:
// loading them and the libraries they need at start would cost more than the rest of the window.
class LibavLibrary {
public:
    // The libraries of the versions the program was built against, loaded on the first call
    // from any thread; null when one is missing or lacks a function. libav's log is quieted
    // then: its default handler writes every complaint about a file that is not media to the
    // terminal.
    static const LibavLibrary* shared();

    decltype(&::av_dict_set) dictSet = nullptr;
    decltype(&::av_dict_free) dictFree = nullptr;
    decltype(&::av_dict_get) dictGet = nullptr;
    decltype(&::av_malloc) memAlloc = nullptr;
    decltype(&::av_free) memFree = nullptr;
    decltype(&::av_freep) memFreep = nullptr;
    decltype(&::av_log_set_level) logSetLevel = nullptr;
    decltype(&::avcodec_descriptor_get) codecDescriptorGet = nullptr;
    decltype(&::av_probe_input_buffer2) probeInputBuffer2 = nullptr;
    decltype(&::avio_alloc_context) ioAllocContext = nullptr;
    decltype(&::avio_context_free) ioContextFree = nullptr;
    decltype(&::avio_seek) ioSeek = nullptr;
    decltype(&::avformat_alloc_context) formatAllocContext = nullptr;
    decltype(&::avformat_open_input) formatOpenInput = nullptr;
    decltype(&::avformat_find_stream_info) formatFindStreamInfo = nullptr;
    decltype(&::avformat_close_input) formatCloseInput = nullptr;

private:
    LibavLibrary() = default;
    static std::unique_ptr<const LibavLibrary> open();

    std::unique_ptr<SharedLibrary> util_;
    std::unique_ptr<SharedLibrary> codec_;
    std::unique_ptr<SharedLibrary> format_;
};
