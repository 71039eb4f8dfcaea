#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// The main window's place between starts, kept in the settings as one text value
// "left,top,width,height": the outer frame's top left corner on the desktop and the size
// of the window's inside, as QWidget::pos() and size() give them.

QString geometryText(const QWidget& window);

// The stored place, if the text is one and it can be used: at least part of the window
// would show on one of the screens there are now (a screen that was unplugged, or a text
// edited by hand, must not put the window where nobody can see it).
std::optional<QRect> usableGeometry(const QString& text);
