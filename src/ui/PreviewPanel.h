#pragma once

#include "platform/Playback.h"

#include <QGroupBox>
#include <QString>

#include <memory>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class VideoSurface;

// The "Preview:" group: plays one listed file in the window, with Play, Pause and Stop and a
// seek bar in whole seconds. Without a preview the surface shows a placeholder text; a file
// without video shows a picture instead of the video.
//
// Opening goes on in the player's own threads, so the window stays responsive: the open
// state's controls are set when the player reports the file loaded, and a file that cannot be
// played closes the preview again then. Every failure closes the preview without a message, so
// that a new request tries again. The player's notifications come from its threads and are
// handled on the panel's thread.
class PreviewPanel : public QGroupBox {
    Q_OBJECT
public:
    // playerLibrary: the player library, loaded when a preview first opens; where it cannot
    // be loaded the preview keeps its placeholder.
    PreviewPanel(QString playerLibrary, QWidget* parent);

    // Shows the file, cued at its start; a file already in the preview keeps its playing
    // state and position.
    void showFile(const QString& path);
    // Ends any preview and brings back the placeholder. Safe in every state and any number of
    // times in a row; releasing the player waits for its threads.
    void closePreview();

    // The file in the preview, empty when none.
    const QString& fileName() const { return fileName_; }
    // The player of the preview, null when none is open.
    Playback* player() const { return player_.get(); }

private:
    void arrangeControls();
    void open(const QString& path);
    void finishOpening();
    void takePlayerEvents();
    void handlePlayerEvent(PlaybackEvent event);
    void fitVideo();
    void setButtons(bool play, bool pause, bool stop);
    void play();
    void pause();
    void stop();
    void followPlayback();
    void seekBarPressed(Qt::MouseButton button, const QPoint& point);
    void seekBarReleased(Qt::MouseButton button);
    void seek();

    QString playerLibrary_;
    QString fileName_;
    std::unique_ptr<Playback> player_;
    bool seekBarFollowing_ = false; // the seek bar is moved by followPlayback, not the user

    VideoSurface* surface_;
    QLabel* placeholder_;
    QLabel* audioPicture_;
    QToolButton* playButton_;
    QToolButton* pauseButton_;
    QToolButton* stopButton_;
    QSlider* seekBar_;
    QTimer* seekBarClock_;
};
