#pragma once

#include <QString>

// The state of one conversion run, shared by the runner, the progress parser and the run
// itself. Everything is false, empty or 0 until a run sets it.
struct RunState {
    bool stopRequested = false; // Stop was pressed during this run
    bool stopIssued = false;    // the termination for the latest Stop press has been issued
    bool hadErrors = false;     // at least one failure was recorded in this run
    QString errorText;          // the last recorded failure; a later one replaces it
    QString targetDir;          // the run's target folder, always ending with '/'
    float curSeconds = 0;       // duration of the file being converted
    float totalSeconds = 0;     // sum of the durations of the run's files whose source exists
    float doneSeconds = 0;      // sum of the durations of the rows already handled

    // Stop pressed: the job in progress terminates its encoder at its next poll cycle.
    void requestStop()
    {
        stopRequested = true;
        stopIssued = false;
    }

    // Notes a failed step; the text reaches the user in the run's final report.
    void recordFailure(const QString& label)
    {
        errorText = QStringLiteral("Failed: ") + label;
        hadErrors = true;
    }
};
