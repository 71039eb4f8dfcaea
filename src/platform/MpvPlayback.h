#pragma once

#include "platform/MpvLibrary.h"
#include "platform/Playback.h"

#include <QImage>

#include <atomic>
#include <cstdlib>

// The player on libmpv. Video is decoded by libmpv and drawn by its software renderer into
// an image that the owner's paint handler puts on screen, so no OpenGL is needed. Sound
// goes to the system's audio output, or nowhere when the system has none.
class MpvPlayback final : public Playback {
public:
    // Null when the library cannot be loaded or the player cannot be started.
    static std::unique_ptr<MpvPlayback> create(
        std::function<void()> notify, const QString& libraryFileName);
    ~MpvPlayback() override;

    bool setupVideoRenderer() override;
    bool open(const QString& path) override;
    bool run() override;
    bool pause() override;
    bool stopWhenReady() override;
    PlaybackState state() const override { return state_; }
    bool setPosition(PlaybackTime position) override;
    bool currentPosition(PlaybackTime& position) const override;
    bool duration(PlaybackTime& length) const override;
    bool nativeVideoSize(QSize& size) const override;
    void setVideoPosition(const QRect& destination, qreal devicePixelRatio) override;
    void repaintVideo(QPainter& painter) override;
    bool hasVideoFrame() const override { return hasFrame_; }
    std::vector<PlaybackEvent> takeEvents() override;

private:
    struct HandleFree {
        decltype(&::mpv_terminate_destroy) terminateDestroy;
        void operator()(mpv_handle* handle) const { terminateDestroy(handle); }
    };
    struct RenderContextFree {
        decltype(&::mpv_render_context_free) renderContextFree;
        void operator()(mpv_render_context* context) const { renderContextFree(context); }
    };
    struct AlignedFree {
        void operator()(unsigned char* pixels) const { std::free(pixels); }
    };

    MpvPlayback(std::function<void()> notify, std::unique_ptr<const MpvLibrary> mpv);
    static void wakeUp(void* self);
    bool setPaused(bool paused);
    bool timeProperty(const char* name, PlaybackTime& value) const;
    void translateEvent(const mpv_event& event, std::vector<PlaybackEvent>& events);
    // Sizes the image to the video's place; true when it was made anew.
    bool fitImage();
    void renderFrame();

    std::function<void()> notify_;
    // Set by the player's threads when they have woken the owner; cleared by takeEvents(),
    // so that a burst of wake-ups costs the owner one call.
    std::atomic<bool> wakeUpPending_{false};

    // Declared first, so that it is released after everything made with it.
    std::unique_ptr<const MpvLibrary> mpv_;
    // The render context must be freed before the core it belongs to: declared after the
    // handle, so it is destroyed first.
    std::unique_ptr<mpv_handle, HandleFree> handle_;
    std::unique_ptr<mpv_render_context, RenderContextFree> renderContext_;

    PlaybackState state_ = PlaybackState::Stopped;
    bool loaded_ = false;
    bool hasFrame_ = false;

    QRect destination_;
    qreal devicePixelRatio_ = 1.0;
    std::unique_ptr<unsigned char, AlignedFree> pixels_;
    QImage frame_; // a view of pixels_
};
