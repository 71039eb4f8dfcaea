#include "ui/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// A place counts as on a screen when this much of the window's top, where its title bar
// is, lies on that screen: enough to grab and move the window.
constexpr int kVisibleEdge = 48;
// Far beyond any desktop; keeps the rectangle's arithmetic away from integer overflow.
constexpr int kLargestCoordinate = 1'000'000;

bool showsOnSomeScreen(const QRect& place)
{
    const QRect top(place.topLeft(), QSize(place.width(), std::min(place.height(), kVisibleEdge)));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(top);
        if (shared.width() >= std::min(kVisibleEdge, place.width()) && !shared.isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString geometryText(const QWidget& window)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height());
}

std::optional<QRect> usableGeometry(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || std::abs(numbers[i]) > kLargestCoordinate)
            return std::nullopt;
    }
    const QRect place(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (place.width() <= 0 || place.height() <= 0 || !showsOnSomeScreen(place))
        return std::nullopt;
    return place;
}
