// The preview player: opening a listed file, its controls, its notifications and closing it.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"
#include "ui/TrackBarMouse.h"
#include "ui/GuardedHandler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

// Whole seconds for the track bar, truncated toward zero.
int TrackBarSeconds(PlaybackTime time)
{
    const PlaybackTime seconds = time / playbackUnitsPerSecond;
    return static_cast<int>(std::clamp<PlaybackTime>(seconds, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

} // namespace

// The buttons of the playing states: stopped (Play), running (Pause, Stop), paused (Play,
// Stop); all off when no preview is open.
void TfrmMain::SetPreviewButtons(bool play, bool pause, bool stop)
{
    sbStop->setEnabled(stop);
    sbPause->setEnabled(pause);
    sbPlay->setEnabled(play);
}

void TfrmMain::ConnectPreviewHandlers()
{
    connect(sgMedia, &MediaGrid::gridDoubleClicked, this, Guarded(&TfrmMain::OpenSelectedPreview));
    connect(sbPlay, &QToolButton::clicked, this, Guarded(&TfrmMain::sbPlayClick));
    connect(sbPause, &QToolButton::clicked, this, Guarded(&TfrmMain::sbPauseClick));
    connect(sbStop, &QToolButton::clicked, this, Guarded(&TfrmMain::sbStopClick));
    connect(tmPreview, &QTimer::timeout, this, Guarded(&TfrmMain::tmPreviewTimer));
    // Every change of the position, the user's and the program's, reaches the handler.
    connect(tbPreview, &QSlider::valueChanged, this, Guarded(&TfrmMain::tbPreviewChange));
    new TrackBarMouse(
        tbPreview,
        [this](Qt::MouseButton button, const QPoint& point) { tbPreviewMouseDown(button, point); },
        [this](Qt::MouseButton button, const QPoint&) { tbPreviewMouseUp(button); });
    pnlPreview->onPaint = [this](QPainter& canvas) { pnlPreviewPaint(canvas); };
    pnlPreview->onResize = [this] { pnlPreviewResize(); };
}

// Builds the player for the file and cues it at its start. Opening goes on in the player's
// own threads, so the window stays responsive: the open state's controls are set when the
// player reports the file loaded (FinishOpenPreview), and a file that cannot be played
// closes the preview again then. Every failure closes the preview without a message, so
// that a new double-click tries again.
void TfrmMain::OpenPreview(const QString& path)
{
    previewFileName_ = path;
    previewPlayer_ = createPlayback(
        [this] { QCoreApplication::postEvent(this, new QEvent(WM_PREVIEW_NOTIFY)); },
        context_.playerLibrary);
    if (!previewPlayer_ || !SetupVideoRenderer() || !previewPlayer_->open(previewFileName_)) {
        ClosePreview();
        return;
    }
    UpdateVideoPosition();
    previewPlayer_->stopWhenReady();
}

void TfrmMain::FinishOpenPreview()
{
    SetPreviewButtons(true, false, false);
    lblPreview1->hide();
    tbPreview->setEnabled(true);
    QSize videoSize;
    if (!previewPlayer_->nativeVideoSize(videoSize))
        return;
    // Without video a picture stands in the panel.
    if (videoSize.width() == 0 && videoSize.height() == 0)
        imgAudio->show();
}

bool TfrmMain::SetupVideoRenderer()
{
    return previewPlayer_ && previewPlayer_->setupVideoRenderer();
}

// The video fills the whole panel, letter-boxed.
void TfrmMain::UpdateVideoPosition()
{
    if (!previewPlayer_)
        return;
    previewPlayer_->setVideoPosition(pnlPreview->rect(), pnlPreview->devicePixelRatioF());
    pnlPreview->update();
}

void TfrmMain::customEvent(QEvent* event)
{
    if (event->type() != WM_PREVIEW_NOTIFY || !previewPlayer_) {
        QWidget::customEvent(event);
        return;
    }
    for (PlaybackEvent playbackEvent : previewPlayer_->takeEvents()) {
        if (!previewPlayer_)
            break; // an earlier event closed the preview
        HandleGraphEvent(playbackEvent);
    }
}

void TfrmMain::HandleGraphEvent(PlaybackEvent event)
{
    switch (event) {
    case PlaybackEvent::Loaded:
        FinishOpenPreview();
        break;
    case PlaybackEvent::Failed:
        ClosePreview();
        break;
    case PlaybackEvent::FrameReady:
        pnlPreview->update();
        break;
    case PlaybackEvent::EndOfStream:
    case PlaybackEvent::UserAbort:
    case PlaybackEvent::ErrorAbort:
        sbStopClick();
        break;
    }
}

// Ends any preview and brings the panel back to its placeholder. Safe in every state and
// any number of times in a row.
void TfrmMain::ClosePreview()
{
    SetPreviewButtons(false, false, false);
    previewFileName_.clear();
    // Releasing the player ends the playback and waits for the player's threads.
    previewPlayer_.reset();
    tbPreview->setValue(0);
    tbPreview->setEnabled(false);
    lblPreview1->show();
    imgAudio->hide();
    pnlPreview->repaint();
}

void TfrmMain::OpenSelectedPreview()
{
    const int row = sgMedia->SelectedRows().first;
    if (row < 1)
        return;
    const QString name = sgMedia->Cell(MediaGrid::FileName, row);
    if (name == previewFileName_)
        return; // already in the preview: playing state and position stay
    ClosePreview();
    OpenPreview(name);
}

void TfrmMain::sbPlayClick()
{
    if (!previewPlayer_ || !previewPlayer_->run())
        return;
    SetPreviewButtons(false, true, true);
}

void TfrmMain::sbPauseClick()
{
    if (!previewPlayer_ || !previewPlayer_->pause())
        return;
    SetPreviewButtons(true, false, true);
}

void TfrmMain::sbStopClick()
{
    if (!previewPlayer_ || !previewPlayer_->pause())
        return;
    previewPlayer_->setPosition(0);
    previewPlayer_->stopWhenReady();
    SetPreviewButtons(true, false, false);
}

void TfrmMain::pnlPreviewPaint(QPainter& canvas)
{
    if (previewPlayer_)
        previewPlayer_->repaintVideo(canvas);
}

void TfrmMain::pnlPreviewResize()
{
    UpdateVideoPosition();
}

// Keeps the track bar in step with the playback, in whole seconds.
void TfrmMain::tmPreviewTimer()
{
    if (!previewPlayer_)
        return;
    PlaybackTime position = 0;
    PlaybackTime length = 0;
    if (!previewPlayer_->currentPosition(position) || !previewPlayer_->duration(length))
        return;
    seekBarUpdating_ = true;
    tbPreview->setMaximum(TrackBarSeconds(length));
    tbPreview->setValue(TrackBarSeconds(position));
    seekBarUpdating_ = false;
}

// While the user drags the thumb the timer must not pull it back.
void TfrmMain::tbPreviewMouseDown(Qt::MouseButton button, const QPoint& point)
{
    if (button == Qt::LeftButton && TrackBarThumbRect(*tbPreview).contains(point))
        tmPreview->stop();
}

void TfrmMain::tbPreviewMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        tmPreview->start();
}

// Seeks to the track bar's position; the timer's own writes and changes while no preview
// is open never seek. A stopped player shows the frame at the new position.
void TfrmMain::tbPreviewChange()
{
    if (seekBarUpdating_ || !previewPlayer_)
        return;
    const PlaybackTime target = static_cast<PlaybackTime>(tbPreview->value()) * playbackUnitsPerSecond;
    previewPlayer_->setPosition(target);
    if (previewPlayer_->state() == PlaybackState::Stopped)
        previewPlayer_->stopWhenReady();
}
