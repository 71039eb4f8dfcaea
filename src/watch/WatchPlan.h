#pragma once

#include "engine/BatchEngine.h"
#include "watch/SourceAfterSuccess.h"

#include <QStringList>

#include <chrono>
#include <optional>

// Everything a watch needs, fixed when it starts.
struct WatchPlan {
    // How each file is converted, as a run of one file: encoder, options, target folder,
    // extension and the number of encoders at once (simultaneous); its jobs are unused.
    BatchPlan conversion;
    QStringList folders; // absolute and cleaned
    bool recursive = false;
    bool newOnly = false; // the files already there at the start are left alone
    std::chrono::milliseconds settleTime{2000};
    // Every folder is polled at this interval when set; otherwise only folders on file
    // systems without change events are, at defaultPollInterval.
    std::optional<std::chrono::milliseconds> pollInterval;
    SourceAfterSuccess then;
    QString stateFile;

    static constexpr std::chrono::milliseconds defaultPollInterval{5000};
};
