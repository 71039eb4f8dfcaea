/*
 * Watches a track bar's mouse presses and releases through an event filter and forwards each to
 * one of two handlers. It also asks the track bar's style for the rectangle of its thumb, built
 * from the same state the track bar uses when it paints.
 */
#include "ui/TrackBarMouse.h"

#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

TrackBarMouse::TrackBarMouse(QSlider* trackBar, Handler onMouseDown, Handler onMouseUp)
    : QObject(trackBar)
    , onMouseDown_(std::move(onMouseDown))
    , onMouseUp_(std::move(onMouseUp))
{
    trackBar->installEventFilter(this);
}

bool TrackBarMouse::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Handler& handler = type == QEvent::MouseButtonPress ? onMouseDown_ : onMouseUp_;
        // Both handlers must be callable, because they are invoked without a check.
        handler(mouse->button(), mouse->position().toPoint());
    }
    // The event is never consumed, so the track bar still handles the press or release after the
    // handler has run.
    return QObject::eventFilter(watched, event);
}

// Describes the track bar to its style as the track bar describes itself when it paints.
QRect trackBarThumbRect(const QSlider& trackBar)
{
    QStyleOptionSlider option;
    option.initFrom(&trackBar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = trackBar.orientation();
    option.minimum = trackBar.minimum();
    option.maximum = trackBar.maximum();
    option.tickPosition = trackBar.tickPosition();
    option.tickInterval = trackBar.tickInterval();
    // A horizontal bar is drawn mirrored when inverted appearance and right-to-left layout differ.
    // A vertical bar is upside down unless its appearance is inverted.
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    option.upsideDown = trackBar.orientation() == Qt::Horizontal
        ? trackBar.invertedAppearance() != rightToLeft
        : !trackBar.invertedAppearance();
    option.direction = Qt::LeftToRight; // upsideDown above already holds the direction
    option.sliderPosition = trackBar.sliderPosition();
    option.sliderValue = trackBar.value();
    option.singleStep = trackBar.singleStep();
    option.pageStep = trackBar.pageStep();
    if (trackBar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return trackBar.style()->subControlRect(
        QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &trackBar);
}
