#include "ui/PreviewPanel.h"

#include "ui/Controls.h"
#include "ui/Pictures.h"
#include "ui/TrackBarMouse.h"
#include "ui/VideoSurface.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

using namespace controls;

namespace {

// Whole seconds for the seek bar, truncated toward zero.
int seekBarSeconds(PlaybackTime time)
{
    const PlaybackTime seconds = time / playbackUnitsPerSecond;
    return static_cast<int>(std::clamp<PlaybackTime>(
        seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PreviewPanel::PreviewPanel(QString playerLibrary, QWidget* parent)
    : QGroupBox(tr("Preview:"), parent)
    , playerLibrary_(std::move(playerLibrary))
{
    named(this, QStringLiteral("gbPreview"), tr("Preview"));
    surface_ = named(new VideoSurface(this), QStringLiteral("pnlPreview"), tr("Preview picture"));
    surface_->setAutoFillBackground(true);
    placeholder_ = label(surface_, QStringLiteral("lblPreview1"),
        tr("No preview available.\n\r\n\rDouble click on media file in list to show the preview."));
    placeholder_->setAccessibleDescription(tr("Preview status"));
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setWordWrap(true);
    placeholder_->setTextFormat(Qt::PlainText);
    audioPicture_ = named(new QLabel(surface_), QStringLiteral("imgAudio"), tr("Sound only"));
    audioPicture_->setPixmap(pictures::audioOnly());
    audioPicture_->setAlignment(Qt::AlignCenter);
    audioPicture_->hide();

    // Named after what they act on: the run has Start and Stop buttons of its own.
    playButton_
        = glyphButton(this, QStringLiteral("sbPlay"), tr("Play preview"), pictures::playGlyph());
    pauseButton_
        = glyphButton(this, QStringLiteral("sbPause"), tr("Pause preview"), pictures::pauseGlyph());
    stopButton_
        = glyphButton(this, QStringLiteral("sbStop"), tr("Stop preview"), pictures::stopGlyph());
    seekBar_ = named(
        new QSlider(Qt::Horizontal, this), QStringLiteral("tbPreview"), tr("Preview position"));
    seekBar_->setRange(0, 100);
    seekBar_->setValue(0);
    seekBar_->setTickPosition(QSlider::NoTicks);
    seekBar_->setEnabled(false);
    seekBarClock_ = new QTimer(this);
    seekBarClock_->setObjectName(QStringLiteral("tmPreview"));
    seekBarClock_->setInterval(1000);
    seekBarClock_->start();
    arrangeControls();

    connect(playButton_, &QToolButton::clicked, this, &PreviewPanel::play);
    connect(pauseButton_, &QToolButton::clicked, this, &PreviewPanel::pause);
    connect(stopButton_, &QToolButton::clicked, this, &PreviewPanel::stop);
    connect(seekBarClock_, &QTimer::timeout, this, &PreviewPanel::followPlayback);
    // Every change of the position, the user's and the program's, reaches the handler.
    connect(seekBar_, &QSlider::valueChanged, this, &PreviewPanel::seek);
    new TrackBarMouse(
        seekBar_,
        [this](Qt::MouseButton button, const QPoint& point) { seekBarPressed(button, point); },
        [this](Qt::MouseButton button, const QPoint&) { seekBarReleased(button); });
    surface_->onPaint = [this](QPainter& canvas) {
        if (player_)
            player_->repaintVideo(canvas);
    };
    surface_->onResize = [this] { fitVideo(); };
}

void PreviewPanel::showFile(const QString& path)
{
    if (path == fileName_)
        return;
    closePreview();
    open(path);
}

// Builds the player for the file and cues it at its start.
void PreviewPanel::open(const QString& path)
{
    fileName_ = path;
    player_ = createPlayback(
        [this] {
            QMetaObject::invokeMethod(this, &PreviewPanel::takePlayerEvents, Qt::QueuedConnection);
        },
        playerLibrary_);
    if (!player_ || !player_->setupVideoRenderer() || !player_->open(fileName_)) {
        closePreview();
        return;
    }
    fitVideo();
    player_->stopWhenReady();
}

void PreviewPanel::finishOpening()
{
    setButtons(true, false, false);
    placeholder_->hide();
    seekBar_->setEnabled(true);
    QSize videoSize;
    if (!player_->nativeVideoSize(videoSize))
        return;
    // Without video a picture stands in the panel.
    if (videoSize.width() == 0 && videoSize.height() == 0)
        audioPicture_->show();
}

void PreviewPanel::takePlayerEvents()
{
    if (!player_)
        return; // a late notification of a player already released
    for (PlaybackEvent event : player_->takeEvents()) {
        if (!player_)
            break; // an earlier event closed the preview
        handlePlayerEvent(event);
    }
}

void PreviewPanel::handlePlayerEvent(PlaybackEvent event)
{
    switch (event) {
    case PlaybackEvent::Loaded:
        finishOpening();
        break;
    case PlaybackEvent::Failed:
        closePreview();
        break;
    case PlaybackEvent::FrameReady:
        surface_->update();
        break;
    case PlaybackEvent::EndOfStream:
    case PlaybackEvent::UserAbort:
    case PlaybackEvent::ErrorAbort:
        stop();
        break;
    }
}

void PreviewPanel::closePreview()
{
    setButtons(false, false, false);
    fileName_.clear();
    player_.reset();
    seekBar_->setValue(0);
    seekBar_->setEnabled(false);
    placeholder_->show();
    audioPicture_->hide();
    surface_->repaint();
}

// The video fills the whole surface, letter-boxed.
void PreviewPanel::fitVideo()
{
    if (!player_)
        return;
    player_->setVideoPosition(surface_->rect(), surface_->devicePixelRatioF());
    surface_->update();
}

// The buttons of the playing states: stopped (Play), running (Pause, Stop), paused (Play,
// Stop); all off when no preview is open.
void PreviewPanel::setButtons(bool play, bool pause, bool stop)
{
    stopButton_->setEnabled(stop);
    pauseButton_->setEnabled(pause);
    playButton_->setEnabled(play);
}

void PreviewPanel::play()
{
    if (!player_ || !player_->run())
        return;
    setButtons(false, true, true);
}

void PreviewPanel::pause()
{
    if (!player_ || !player_->pause())
        return;
    setButtons(true, false, true);
}

void PreviewPanel::stop()
{
    if (!player_ || !player_->pause())
        return;
    player_->setPosition(0);
    player_->stopWhenReady();
    setButtons(true, false, false);
}

// Keeps the seek bar in step with the playback, in whole seconds.
void PreviewPanel::followPlayback()
{
    if (!player_)
        return;
    PlaybackTime position = 0;
    PlaybackTime length = 0;
    if (!player_->currentPosition(position) || !player_->duration(length))
        return;
    seekBarFollowing_ = true;
    seekBar_->setMaximum(seekBarSeconds(length));
    seekBar_->setValue(seekBarSeconds(position));
    seekBarFollowing_ = false;
}

// While the user drags the thumb the clock must not pull it back.
void PreviewPanel::seekBarPressed(Qt::MouseButton button, const QPoint& point)
{
    if (button == Qt::LeftButton && trackBarThumbRect(*seekBar_).contains(point))
        seekBarClock_->stop();
}

void PreviewPanel::seekBarReleased(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        seekBarClock_->start();
}

// Seeks to the seek bar's position; the clock's own moves and changes while no preview is
// open never seek. A stopped player shows the frame at the new position.
void PreviewPanel::seek()
{
    if (seekBarFollowing_ || !player_)
        return;
    const PlaybackTime target
        = static_cast<PlaybackTime>(seekBar_->value()) * playbackUnitsPerSecond;
    player_->setPosition(target);
    if (player_->state() == PlaybackState::Stopped)
        player_->stopWhenReady();
}

// The surface fills the group above a row of the three buttons and the seek bar; the
// placeholder text, or the picture of a file without video, fills the surface.
void PreviewPanel::arrangeControls()
{
    constexpr int surfaceMargin = 5;
    constexpr int glyphGap = 2;
    constexpr int seekBarGap = 4;
    constexpr int placeholderCharacters = 24; // the least width of the placeholder's lines
    // The placeholder's lines wrap at this width at the least, and the surface keeps the
    // height they then need.
    const int textWidth = placeholder_->fontMetrics().averageCharWidth() * placeholderCharacters;
    placeholder_->setMinimumSize(textWidth, placeholder_->heightForWidth(textWidth));
    auto* surfaceLayout = new QVBoxLayout(surface_);
    surfaceLayout->setContentsMargins(surfaceMargin, surfaceMargin, surfaceMargin, surfaceMargin);
    surfaceLayout->addWidget(placeholder_);
    surfaceLayout->addWidget(audioPicture_);

    auto* controlsRow = new QHBoxLayout;
    controlsRow->setSpacing(glyphGap);
    for (QToolButton* glyph : {playButton_, pauseButton_, stopButton_})
        controlsRow->addWidget(glyph);
    controlsRow->addSpacing(seekBarGap);
    controlsRow->addWidget(seekBar_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(seekBarGap);
    layout->addWidget(surface_, 1);
    layout->addLayout(controlsRow);
}
