#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Positions and durations of the player, in 100-nanosecond units.
using PlaybackTime = std::int64_t;
constexpr PlaybackTime playbackUnitsPerSecond = 10'000'000;

// What the player reports back to its owner, read on the owner's thread.
enum class PlaybackEvent {
    Loaded,      // the file is open and cued at its start
    Failed,      // the file could not be opened, or the player ended; it is of no further use
    FrameReady,  // a new picture is waiting to be drawn
    EndOfStream, // playback reached the end of the file
    UserAbort,   // playback was ended from outside the program's controls
    ErrorAbort,  // playback ended with an error after the file had opened
};

enum class PlaybackState { Stopped, Paused, Running };

// A player for one media file that draws its video into a widget of the caller's choosing.
// Every call comes from the owner's (the window's) thread. The player's own threads only
// call the notify function given at creation, which must be safe to call from any thread
// and should wake the owner's thread, which then collects the events with takeEvents().
// Calls that can fail return false and change nothing.
class Playback {
public:
    virtual ~Playback() = default;

    // Prepares video output into an image of the size given by setVideoPosition().
    virtual bool setupVideoRenderer() = 0;
    // Begins opening the file, paused at its start; Loaded or Failed follows.
    virtual bool open(const QString& path) = 0;

    virtual bool run() = 0;
    virtual bool pause() = 0;
    // Pauses at the current position and shows that frame; the state becomes Stopped.
    virtual bool stopWhenReady() = 0;
    virtual PlaybackState state() const = 0;

    virtual bool setPosition(PlaybackTime position) = 0;
    virtual bool currentPosition(PlaybackTime& position) const = 0;
    virtual bool duration(PlaybackTime& length) const = 0;

    // The video's size in pixels, 0 by 0 when the file has no video.
    virtual bool nativeVideoSize(QSize& size) const = 0;
    // Where the video is drawn: scaled into this rectangle with its aspect ratio kept and
    // the rest of the rectangle filled with black bars.
    virtual void setVideoPosition(const QRect& destination, qreal devicePixelRatio) = 0;
    // Draws the current frame; draws nothing until the first frame has arrived.
    virtual void repaintVideo(QPainter& painter) = 0;
    // True once a video frame has arrived.
    virtual bool hasVideoFrame() const = 0;

    // The events queued since the last call, oldest first.
    virtual std::vector<PlaybackEvent> takeEvents() = 0;
};

// The file name of the player library the program uses.
QString defaultPlayerLibrary();

// Creates the system's player from the player library of that file name, which is loaded
// on the first call (null when the library is missing or the player cannot be created).
std::unique_ptr<Playback> createPlayback(
    std::function<void()> notify, const QString& libraryFileName);
