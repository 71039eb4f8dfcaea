#pragma once

#include <QString>

#include <cstdint>

// What probing found out about a media file: one row of the media list, and one input of the
// terminal program. A default record (empty path) is the list's placeholder row.
struct MediaFacts {
    QString path;
    // From the file system; -1 when it could not be looked up.
    std::int64_t sizeBytes = 0;
    bool hasVideo = false;
    bool hasAudio = false;
    // The longest stream's length; 0 when no stream tells one. Any length, also one of a
    // day or more, travels as seconds: "hh:mm:ss" is only how the list shows it.
    double durationSeconds = 0.0;
};
