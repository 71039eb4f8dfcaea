#pragma once

#include "platform/Playback.h"

#include <QImage>

#include <mpv/client.h>
#include <mpv/render.h>

#include <atomic>
#include <cstdlib>

// The player on libmpv. Video is decoded by libmpv and drawn by its software renderer into
// an image that the owner's paint handler puts on screen, so no OpenGL is needed. Sound
// goes to the system's audio output, or nowhere when the system has none.
class MpvPlayback final : public Playback {
public:
    static std::unique_ptr<MpvPlayback> create(std::function<void()> notify);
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
        void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
    };
    struct RenderContextFree {
        void operator()(mpv_render_context* context) const { mpv_render_context_free(context); }
    };
    struct AlignedFree {
        void operator()(unsigned char* pixels) const { std::free(pixels); }
    };

    explicit MpvPlayback(std::function<void()> notify);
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
