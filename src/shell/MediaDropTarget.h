#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QMimeData;

// Lets local files and folders be dropped on a list view. A drag is offered the drop cursor
// only when it carries at least one local file and no conversion is running; a drop hands
// the local paths on after the drop event has returned, so that the drag source is answered
// at once and the adding (which runs the event loop) does not happen inside it.
class MediaDropTarget final : public QObject {
    Q_OBJECT
public:
    // isRunActive is asked at every drag; dropped gets the paths of an accepted drop.
    MediaDropTarget(QAbstractItemView* view, std::function<bool()> isRunActive,
                    std::function<void(const QStringList&)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool accepts(const QMimeData* data) const;

    std::function<bool()> isRunActive_;
    std::function<void(const QStringList&)> dropped_;
};
