/*
 * Builds synthetic input events and delivers each at once with QApplication::sendEvent. keyClicks
 * maps every character to a key code and types it through keyClick. showActive runs the event loop
 * in 50 ms slices until the window reports itself active or 20 seconds pass.
 */
#include "WidgetInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace WidgetInput {

namespace {

// Key code of a typed character, as a keyboard would report it.
Qt::Key keyOf(QChar c)
{
    // Letters are reported by their upper-case code, as Qt's letter keys are, so 'a' gives
    // Qt::Key_A; any other character uses its own code.
    if (c.isLetter())
        return Qt::Key(c.toUpper().unicode());
    return Qt::Key(c.unicode());
}

} // namespace

void keyClick(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void keyClicks(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        keyClick(widget, keyOf(c), QString(c));
}

void mouseClick(QWidget* widget, QPoint position)
{
    const QPointF local(position);
    const QPointF global(widget->mapToGlobal(position));
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The release names no buttons as still held, since the left button is up again once it
    // arrives.
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QDeadlineTimer deadline(20000);
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return window->isActiveWindow();
}

} // namespace WidgetInput
