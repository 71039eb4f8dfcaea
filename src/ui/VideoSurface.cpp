/*
 * Passes the surface's paint and resize events to the callbacks set on it. Without a paint
 * callback it paints nothing.
 */
#include "ui/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter canvas(this);
    onPaint(canvas);
}

void VideoSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}
