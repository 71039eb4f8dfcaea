#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// The surface the preview's video is drawn in. It hands its paint and resize events to the
// preview panel, which owns the player.
class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
