#pragma once

#include "engine/RunState.h"
#include "platform/UserDialogs.h"

#include <QString>

// What the window tells the user at the end of a run: the report box and the status line.
struct RunReport {
    QString caption;
    QString message;
    MessageIcon icon;
    QString statusText;
};

// The report of a run that ended in the given state. A stopped run's report adds the
// interruption to what it says about errors.
RunReport runReport(const RunState& state);
