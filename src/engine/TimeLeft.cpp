/*
 * Estimates how long a run still needs and formats that for display. ConvertingClock supplies the
 * converting seconds, counting only the spans between start or resume and pause, and
 * estimateSecondsLeft sets them against the media seconds done.
 */
#include "engine/TimeLeft.h"

#include <QCoreApplication>

#include <cmath>

std::optional<double> estimateSecondsLeft(
    double mediaDone, double mediaTotal, double convertingSeconds)
{
    constexpr double longestEstimate = 24 * 3600;
    if (convertingSeconds < minimumBasisSeconds || !(mediaDone > 0) || !(mediaTotal > 0))
        return std::nullopt;
    // Scales the wall time spent so far by the media still to do: 30 of 120 media seconds done in
    // 10 s leaves 90 × 10 / 30 = 30 s.
    const double left = std::max(mediaTotal - mediaDone, 0.0) * convertingSeconds / mediaDone;
    if (!std::isfinite(left) || left > longestEstimate)
        return std::nullopt;
    return left;
}

QString timeLeftText(double seconds)
{
    const qint64 whole = std::llround(std::max(seconds, 0.0));
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole % 3600 / 60;
    if (hours > 0)
        return QCoreApplication::translate("TimeLeft", "%1 h %2 min").arg(hours).arg(minutes);
    if (minutes > 0)
        return QCoreApplication::translate("TimeLeft", "%1 min %2 s").arg(minutes).arg(whole % 60);
    return QCoreApplication::translate("TimeLeft", "%1 s").arg(whole);
}

void ConvertingClock::start()
{
    bankedMs_ = 0;
    running_.start();
}

void ConvertingClock::pause()
{
    // Only a running span is banked, so a second pause in a row adds nothing.
    if (running_.isValid())
        bankedMs_ += running_.elapsed();
    running_.invalidate();
}

void ConvertingClock::resume()
{
    if (!running_.isValid())
        running_.start();
}

double ConvertingClock::seconds() const
{
    return double(bankedMs_ + (running_.isValid() ? running_.elapsed() : 0)) / 1000;
}
