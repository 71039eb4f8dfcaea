/*
 * Makes a list view accept drops of local files through an event filter on its viewport. Drag
 * enter and drag move are accepted only when accepts() finds local paths and no run is active, and
 * the same test is repeated on the drop itself. An accepted drop consumes the event and passes the
 * paths to the callback from a zero-delay timer, so the drop event returns before the files are
 * added.
 */
#include "shell/MediaDropTarget.h"

#include "media/DroppedFiles.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

MediaDropTarget::MediaDropTarget(QAbstractItemView* view, std::function<bool()> isRunActive,
                                 std::function<void(const QStringList&)> dropped)
    : QObject(view), isRunActive_(std::move(isRunActive)), dropped_(std::move(dropped))
{
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    // Drag and drop events reach the viewport, not the view, so the filter is installed there.
    view->viewport()->installEventFilter(this);
}

bool MediaDropTarget::accepts(const QMimeData* data) const
{
    // isRunActive is asked only after local paths are found, and is asked again at every move and
    // at the drop.
    return data && data->hasUrls() && !LocalPathsOfUrls(data->urls()).isEmpty() && !isRunActive_();
}

bool MediaDropTarget::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (accepts(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the view's own drag handling from overriding this decision.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!accepts(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        const QStringList paths = LocalPathsOfUrls(drop->mimeData()->urls());
        // The paths are copied into the lambda. Because the timer's context object is this target,
        // the call is dropped if the target is destroyed first.
        QTimer::singleShot(0, this, [this, paths] { dropped_(paths); });
        return true;
    }
    default:
        return false;
    }
}
