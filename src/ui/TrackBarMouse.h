#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QSlider;

// Reports the mouse buttons going down and up on a track bar, before the track bar itself
// reacts to them, with the point in the track bar's own coordinates.
class TrackBarMouse : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Qt::MouseButton, const QPoint&)>;
    TrackBarMouse(QSlider* trackBar, Handler onMouseDown, Handler onMouseUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler onMouseDown_;
    Handler onMouseUp_;
};

// The rectangle of the track bar's thumb, as its style draws it.
QRect trackBarThumbRect(const QSlider& trackBar);
