#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// The panel the preview's video is drawn in. It hands its paint and resize events to the
// window, which owns the player.
class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
