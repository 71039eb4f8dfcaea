#pragma once

#include <QCoreApplication>
#include <QString>

// The state of one conversion run that outlasts it: what its report says, and the media
// seconds its progress is measured in. Everything is false, empty or 0 until a run sets it.
struct RunState {
    bool stopRequested = false; // Stop was pressed during this run
    bool hadErrors = false;     // at least one failure was recorded in this run
    QString errorText;          // the last recorded failure; a later one replaces it
    float totalSeconds = 0;     // sum of the durations of the run's files whose source exists
    float doneSeconds = 0;      // sum of the durations of the rows already handled

    // Notes a failed step; the text reaches the user in the run's final report.
    void recordFailure(const QString& label)
    {
        errorText = QCoreApplication::translate("RunState", "Failed: ") + label;
        hadErrors = true;
    }
};
