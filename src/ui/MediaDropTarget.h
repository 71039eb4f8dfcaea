#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QDropEvent;

// Lets local files and folders be dropped on a list view. A drag is offered the drop cursor
// only when it carries at least one local file and no conversion is running, and always as a
// copy (a link where no copy is offered), never as a move that would let the source delete
// its files; a drop hands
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
    bool accepts(const QDropEvent& event) const;
    // Accepts the event with the action the list takes, or ignores it.
    void answer(QDropEvent& event) const;

    std::function<bool()> isRunActive_;
    std::function<void(const QStringList&)> dropped_;
};
