#include "ui/PreviewPanel.h"

#include <QPainter>

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent) {}

void PreviewPanel::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter canvas(this);
    onPaint(canvas);
}

void PreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}
