/*
 * GoogleTest uses these PrintTo overloads to show QString, QRect and QSize values in failed
 * assertions: text in quotes, converted to UTF-8, and geometry as x, y, width and height.
 */
#pragma once

// Readable failure messages for Qt values in GoogleTest assertions.
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", "
         << rect.height() << ")";
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << "QSize(" << size.width() << ", " << size.height() << ")";
}
