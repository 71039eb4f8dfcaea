/*
 * Blocks one window with an application-wide event filter that lives as long as the block. Input
 * aimed at any widget of that window, or at a non-widget object whose parent is such a widget, is
 * swallowed, and the window's close event is ignored.
 */
#include "ui/WindowInputBlock.h"

#include <QApplication>
#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowInputBlock::WindowInputBlock(QWidget* window)
    : window_(window)
{
    // A null window installs no filter at all.
    if (window_)
        qApp->installEventFilter(this);
}

WindowInputBlock::~WindowInputBlock()
{
    qApp->removeEventFilter(this);
}

bool WindowInputBlock::belongsToWindow(QObject* object) const
{
    // Shortcut events go to the shortcut object, which hangs off a widget of its window.
    if (object && !object->isWidgetType())
        object = object->parent();
    return object && object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_;
}

bool WindowInputBlock::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window is destroyed, the QPointer is null and every event passes.
    if (!window_)
        return false;
    if (event->type() == QEvent::Close && watched == window_) {
        // ignore() keeps the window open, and returning true stops any further handling of the
        // close.
        event->ignore();
        return true;
    }
    return isUserInput(event->type()) && belongsToWindow(watched);
}
