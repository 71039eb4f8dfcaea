#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>

// Bar positions that one chunk of encoder output asks for. A value is a whole percentage
// that a bar accepts (0 to 65535); values above 100 stand for a full bar, so a bar with
// the range 0..100 shows shownBarPosition(value). An empty value leaves that bar as it is.
struct ProgressUpdate {
    std::optional<int> current; // prgCur: the file being converted
    std::optional<int> overall; // prgFul: the whole run
};

inline int shownBarPosition(int position)
{
    return std::min(position, 100);
}

// The position of the first "time=" report of a chunk of encoder output, in seconds: the
// text after it up to the next blank, as decimal seconds ("12.50", always with a point) or
// as a clock ("00:00:12.50"). Nothing for anything else ("N/A", a report cut off by the
// chunk's end, a value beyond float's range).
std::optional<float> readProgressSeconds(QStringView chunk);

// Reads the first "time=" report of a chunk of encoder output. The position after it runs
// up to the next blank and is either decimal seconds ("12.50", always with a point) or a
// clock ("00:00:12.50"); anything else ("N/A", a report cut off by the chunk's end) changes
// nothing. Neither bar moves while curSeconds or totalSeconds is 0. When the current
// percentage is not a position a bar accepts, the overall one is not set either.
ProgressUpdate parseProgress(
    QStringView chunk, float curSeconds, float totalSeconds, float doneSeconds);
