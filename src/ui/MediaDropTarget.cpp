/*
 * Filters drag-and-drop events on a list view's viewport. Drag enter, drag move and drop all pass
 * the same test. An accepted drop hands its local paths to the callback once the drop event has
 * returned. The filter is parented to the view, so it goes when the view goes.
 */
#include "ui/MediaDropTarget.h"

#include "media/DroppedFiles.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <optional>

MediaDropTarget::MediaDropTarget(QAbstractItemView* view, std::function<bool()> isRunActive,
    std::function<void(const QStringList&)> dropped)
    : QObject(view)
    , isRunActive_(std::move(isRunActive))
    , dropped_(std::move(dropped))
{
    view->setAcceptDrops(true);
    // Drag events reach the viewport, not the view, so the viewport must accept drops and is the
    // one filtered.
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

namespace {

// The list only reads the files, so a drop is taken as a copy (or, where the source offers
// no copy, a link), never as a move that would let the source delete its files.
std::optional<Qt::DropAction> readingAction(Qt::DropActions possible)
{
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return std::nullopt;
}

} // namespace

bool MediaDropTarget::accepts(const QDropEvent& event) const
{
    const QMimeData* data = event.mimeData();
    // The run check comes last, so isRunActive is asked only for drags that carry local files.
    return data && data->hasUrls() && readingAction(event.possibleActions())
        && !localPathsOfUrls(data->urls()).isEmpty() && !isRunActive_();
}

void MediaDropTarget::answer(QDropEvent& event) const
{
    if (accepts(event)) {
        // accepts() has just shown that readingAction gives a value here.
        event.setDropAction(*readingAction(event.possibleActions()));
        event.accept();
    } else {
        event.ignore();
    }
}

bool MediaDropTarget::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        answer(*static_cast<QDropEvent*>(event));
        // Returning true keeps the view's own drag handling from replacing this answer.
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        answer(*drop);
        if (!drop->isAccepted())
            return true;
        const QStringList paths = localPathsOfUrls(drop->mimeData()->urls());
        // The paths are copied into the lambda. Because the timer uses this as its context, the
        // call is dropped if the target is destroyed before it runs.
        QTimer::singleShot(0, this, [this, paths] { dropped_(paths); });
        return true;
    }
    default:
        return false;
    }
}
