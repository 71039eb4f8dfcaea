#pragma once

#include <QElapsedTimer>
#include <QString>

#include <optional>

// How long a run still needs, from the media seconds converted so far against the wall time
// spent converting (paused time not counted). Nothing until there is something to estimate
// from: less than minimumBasisSeconds of converting, nothing converted yet, or no known
// duration at all. Never negative; an estimate beyond a day is no estimate.
std::optional<double> estimateSecondsLeft(
    double mediaDone, double mediaTotal, double convertingSeconds);
inline constexpr double minimumBasisSeconds = 2;

// A time left as people read it: "45 s", "2 min 10 s", "1 h 5 min".
QString timeLeftText(double seconds);

// Wall time that only runs while the run is not paused.
class ConvertingClock {
public:
    void start();
    void pause();
    void resume();
    double seconds() const;

private:
    QElapsedTimer running_;
    qint64 bankedMs_ = 0;
};
