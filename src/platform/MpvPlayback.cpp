#include "platform/MpvPlayback.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// The player reads no configuration of the user's or the system's, runs no scripts, takes
// no keyboard or mouse input of its own and never reaches out to the network on its own.
// It starts paused, so that an opened file stands cued at its first frame, and stays on
// the last frame at the end of the file instead of unloading it.
constexpr std::pair<const char*, const char*> requiredOptions[] = {
    {"config", "no"},
    {"terminal", "no"},
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"audio-fallback-to-null", "yes"},
    {"keep-open", "yes"},
    {"idle", "yes"},
    {"pause", "yes"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"osc", "no"},
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"osd-level", "0"},
    {"hr-seek", "yes"},
    // A file that only points at other files or streams is not followed.
    {"access-references", "no"},
};

// Built-in helpers that the preview has no use for; older or newer players may not know
// every one of them, which does no harm.
constexpr std::pair<const char*, const char*> optionalOptions[] = {
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
};

// The image the software renderer draws into: 4 bytes a pixel in the byte order of
// QImage::Format_RGB32 on this machine, lines on 64-byte boundaries for the renderer's
// fast path.
constexpr int bytesPerPixel = 4;
constexpr std::size_t lineAlignment = 64;
const char* const renderFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "bgr0" : "0rgb";

PlaybackTime fromSeconds(double seconds)
{
    return static_cast<PlaybackTime>(std::llround(seconds * playbackUnitsPerSecond));
}

} // namespace

QString defaultPlayerLibrary()
{
    return MpvLibrary::defaultFileName();
}

std::unique_ptr<Playback> createPlayback(
    std::function<void()> notify, const QString& libraryFileName)
{
    return MpvPlayback::create(std::move(notify), libraryFileName);
}

MpvPlayback::MpvPlayback(std::function<void()> notify, std::unique_ptr<const MpvLibrary> mpv)
    : notify_(std::move(notify))
    , mpv_(std::move(mpv))
    , handle_(nullptr, HandleFree{mpv_->terminateDestroy})
    , renderContext_(nullptr, RenderContextFree{mpv_->renderContextFree})
{
}

std::unique_ptr<MpvPlayback> MpvPlayback::create(
    std::function<void()> notify, const QString& libraryFileName)
{
    std::unique_ptr<const MpvLibrary> mpv = MpvLibrary::open(libraryFileName);
    if (!mpv)
        return nullptr;
    // libmpv refuses to start unless numbers are printed and read the C way; Qt sets the
    // user's locale at start, and nothing in the program relies on the C library's
    // number format.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<MpvPlayback> player(new MpvPlayback(std::move(notify), std::move(mpv)));
    const MpvLibrary& api = *player->mpv_;
    player->handle_.reset(api.create());
    mpv_handle* handle = player->handle_.get();
    if (!handle)
        return nullptr;
    for (const auto& [name, value] : requiredOptions) {
        if (api.setOptionString(handle, name, value) < 0)
            return nullptr;
    }
    for (const auto& [name, value] : optionalOptions)
        api.setOptionString(handle, name, value);
    if (api.initialize(handle) < 0)
        return nullptr;
    if (api.observeProperty(handle, 0, "eof-reached", MPV_FORMAT_FLAG) < 0)
        return nullptr;
    api.setWakeupCallback(handle, &MpvPlayback::wakeUp, player.get());
    return player;
}

MpvPlayback::~MpvPlayback()
{
    if (!handle_)
        return;
    mpv_->setWakeupCallback(handle_.get(), nullptr, nullptr);
    // libmpv requires the render context to go before the core; destroying the core then
    // waits for all of the player's threads to end.
    renderContext_.reset();
    handle_.reset();
}

void MpvPlayback::wakeUp(void* self)
{
    auto* player = static_cast<MpvPlayback*>(self);
    if (!player->wakeUpPending_.exchange(true))
        player->notify_();
}

bool MpvPlayback::setupVideoRenderer()
{
    if (renderContext_)
        return true;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context* context = nullptr;
    if (mpv_->renderContextCreate(&context, handle_.get(), parameters) < 0)
        return false;
    renderContext_.reset(context);
    mpv_->renderContextSetUpdateCallback(context, &MpvPlayback::wakeUp, this);
    return true;
}

bool MpvPlayback::open(const QString& path)
{
    // Only a plain local file is played. The absolute form starts with '/', so the player
    // can never read the name as a protocol ("proto://...") or as standard input ("-").
    const QFileInfo file(path);
    if (path.isEmpty() || !std::filesystem::is_regular_file(QFile::encodeName(path).toStdString()))
        return false;
    const QByteArray localPath = QFile::encodeName(file.absoluteFilePath());
    const char* command[] = {"loadfile", localPath.constData(), "replace", nullptr};
    return mpv_->command(handle_.get(), command) >= 0;
}

bool MpvPlayback::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    return mpv_->setProperty(handle_.get(), "pause", MPV_FORMAT_FLAG, &flag) >= 0;
}

bool MpvPlayback::run()
{
    if (!loaded_ || !setPaused(false))
        return false;
    state_ = PlaybackState::Running;
    return true;
}

bool MpvPlayback::pause()
{
    if (!loaded_ || !setPaused(true))
        return false;
    state_ = PlaybackState::Paused;
    return true;
}

// A paused player shows the frame at its position, also after a seek, so stopping is
// pausing and remembering that the user stopped.
bool MpvPlayback::stopWhenReady()
{
    if (!setPaused(true))
        return false;
    state_ = PlaybackState::Stopped;
    return true;
}

bool MpvPlayback::setPosition(PlaybackTime position)
{
    const QByteArray seconds
        = QByteArray::number(static_cast<double>(position) / playbackUnitsPerSecond, 'f', 7);
    const char* command[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    return mpv_->command(handle_.get(), command) >= 0;
}

bool MpvPlayback::timeProperty(const char* name, PlaybackTime& value) const
{
    double seconds = 0;
    if (mpv_->getProperty(handle_.get(), name, MPV_FORMAT_DOUBLE, &seconds) < 0)
        return false;
    value = fromSeconds(seconds);
    return true;
}

bool MpvPlayback::currentPosition(PlaybackTime& position) const
{
    return timeProperty("time-pos", position);
}

bool MpvPlayback::duration(PlaybackTime& length) const
{
    return timeProperty("duration", length);
}

bool MpvPlayback::nativeVideoSize(QSize& size) const
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    const int widthResult = mpv_->getProperty(handle_.get(), "width", MPV_FORMAT_INT64, &width);
    const int heightResult = mpv_->getProperty(handle_.get(), "height", MPV_FORMAT_INT64, &height);
    // A file without video has no video size at all.
    if (widthResult == MPV_ERROR_PROPERTY_UNAVAILABLE
        && heightResult == MPV_ERROR_PROPERTY_UNAVAILABLE) {
        size = QSize(0, 0);
        return true;
    }
    if (widthResult < 0 || heightResult < 0)
        return false;
    size = QSize(static_cast<int>(width), static_cast<int>(height));
    return true;
}

void MpvPlayback::setVideoPosition(const QRect& destination, qreal devicePixelRatio)
{
    destination_ = destination;
    devicePixelRatio_ = devicePixelRatio;
}

// Draws the last frame rendered; a new panel size has the renderer draw the frame again
// at that size.
void MpvPlayback::repaintVideo(QPainter& painter)
{
    if (!renderContext_ || !hasFrame_)
        return;
    if (fitImage())
        renderFrame();
    if (!frame_.isNull())
        painter.drawImage(destination_.topLeft(), frame_);
}

bool MpvPlayback::fitImage()
{
    const QSize pixelSize = (QSizeF(destination_.size()) * devicePixelRatio_).toSize();
    if (frame_.size() == pixelSize || pixelSize.isEmpty())
        return false;
    const std::size_t stride
        = (static_cast<std::size_t>(pixelSize.width()) * bytesPerPixel + lineAlignment - 1)
        / lineAlignment * lineAlignment;
    frame_ = QImage();
    pixels_.reset(static_cast<unsigned char*>(
        std::aligned_alloc(lineAlignment, stride * static_cast<std::size_t>(pixelSize.height()))));
    if (!pixels_)
        return false;
    frame_ = QImage(pixels_.get(), pixelSize.width(), pixelSize.height(),
        static_cast<qsizetype>(stride), QImage::Format_RGB32);
    frame_.setDevicePixelRatio(devicePixelRatio_);
    return true;
}

void MpvPlayback::renderFrame()
{
    if (frame_.isNull())
        return;
    int size[2] = {frame_.width(), frame_.height()};
    std::size_t stride = static_cast<std::size_t>(frame_.bytesPerLine());
    int blockForTargetTime = 0;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(renderFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, pixels_.get()},
        // The window's thread never waits for a frame's display time.
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_->renderContextRender(renderContext_.get(), parameters);
}

std::vector<PlaybackEvent> MpvPlayback::takeEvents()
{
    // Cleared before reading, so that a wake-up during the reading brings another call.
    wakeUpPending_.store(false);
    std::vector<PlaybackEvent> events;
    for (;;) {
        const mpv_event* event = mpv_->waitEvent(handle_.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        translateEvent(*event, events);
    }
    // Each new frame is taken at once, also while the panel is not painted (a minimised
    // window), since the player holds back its next frame until this one is taken.
    if (renderContext_
        && (mpv_->renderContextUpdate(renderContext_.get()) & MPV_RENDER_UPDATE_FRAME)) {
        hasFrame_ = true;
        fitImage();
        renderFrame();
        events.push_back(PlaybackEvent::FrameReady);
    }
    return events;
}

void MpvPlayback::translateEvent(const mpv_event& event, std::vector<PlaybackEvent>& events)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        loaded_ = true;
        state_ = PlaybackState::Stopped;
        events.push_back(PlaybackEvent::Loaded);
        break;
    case MPV_EVENT_END_FILE: {
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        if (!loaded_)
            // The file never opened: not media, unreadable, or a list of other files.
            events.push_back(PlaybackEvent::Failed);
        else if (end.reason == MPV_END_FILE_REASON_ERROR)
            events.push_back(PlaybackEvent::ErrorAbort);
        else if (end.reason == MPV_END_FILE_REASON_EOF)
            events.push_back(PlaybackEvent::EndOfStream);
        else
            events.push_back(PlaybackEvent::UserAbort);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto& change = *static_cast<const mpv_event_property*>(event.data);
        if (loaded_ && std::strcmp(change.name, "eof-reached") == 0
            && change.format == MPV_FORMAT_FLAG && *static_cast<int*>(change.data))
            events.push_back(PlaybackEvent::EndOfStream);
        break;
    }
    case MPV_EVENT_SHUTDOWN:
        events.push_back(PlaybackEvent::Failed);
        break;
    default:
        break;
    }
}
