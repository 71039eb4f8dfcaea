#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Real keyboard and mouse input for widget tests, delivered through QApplication the way
// the window system delivers it (an ignored key press travels on to the parents, so Enter
// and Escape reach a dialog's buttons).
namespace WidgetInput {

// Press and release of one key; `text` is what the key types (empty for keys that type
// nothing, such as arrows).
void keyClick(QWidget* widget, Qt::Key key, const QString& text = {},
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types each character of `text` as one key press.
void keyClicks(QWidget* widget, const QString& text);
// Press and release of the left mouse button at `position` (widget coordinates).
void mouseClick(QWidget* widget, QPoint position);

// Shows the window, makes it the active window and waits (bounded) until it is; true when
// it became active.
bool showActive(QWidget* window);

} // namespace WidgetInput
