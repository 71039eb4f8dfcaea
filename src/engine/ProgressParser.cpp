#include "engine/ProgressParser.h"

#include <QRegularExpression>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// Decimal seconds: optional sign, digits with an optional point and fraction, optional
// exponent. The point is the separator whatever the user's locale says.
std::optional<double> readDecimalSeconds(QStringView text)
{
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)")));
    if (!decimal.match(text.toString()).hasMatch())
        return std::nullopt;
    QByteArray latin = text.toLatin1();
    if (latin.startsWith('+'))
        latin.remove(0, 1); // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(
        latin.constData(), latin.constData() + latin.size(), value, std::chars_format::general);
    if (error != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value;
}

// The clock form that current FFmpeg builds print: hours, minutes and seconds with a
// fraction, possibly negative right at the start of a conversion.
std::optional<double> readClockPosition(QStringView text)
{
    static const QRegularExpression clock(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((-?)([0-9]+):([0-5][0-9]):([0-5][0-9](\.[0-9]+)?))")));
    const QRegularExpressionMatch match = clock.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const double seconds = match.capturedView(2).toDouble() * 3600
        + match.capturedView(3).toDouble() * 60
        + readDecimalSeconds(match.capturedView(4)).value_or(0);
    return match.capturedView(1).isEmpty() ? seconds : -seconds;
}

// A percentage cut toward zero, when a bar accepts it as a position.
std::optional<int> barPosition(double percentage)
{
    const double whole = std::trunc(percentage);
    if (!(whole >= 0 && whole <= 65535)) // also refuses NaN
        return std::nullopt;
    return int(whole);
}

} // namespace

std::optional<float> readProgressSeconds(QStringView chunk)
{
    static const QString marker = QStringLiteral("time=");
    const qsizetype at = chunk.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + marker.size();
    const qsizetype blank = chunk.indexOf(u' ', start);
    const QStringView positionText = blank < 0 ? QStringView() : chunk.mid(start, blank - start);

    std::optional<double> position = readDecimalSeconds(positionText);
    if (!position)
        position = readClockPosition(positionText);
    if (!position || std::fabs(*position) > FLT_MAX)
        return std::nullopt;
    return float(*position);
}

ProgressUpdate parseProgress(
    QStringView chunk, float curSeconds, float totalSeconds, float doneSeconds)
{
    if (curSeconds == 0 || totalSeconds == 0)
        return {};
    const std::optional<float> seconds = readProgressSeconds(chunk);
    if (!seconds)
        return {};
    ProgressUpdate update;
    update.current = barPosition(double(*seconds) / curSeconds * 100);
    if (update.current)
        update.overall = barPosition((double(doneSeconds) + *seconds) / totalSeconds * 100);
    return update;
}
