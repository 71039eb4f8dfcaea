#pragma once

#include "media/MediaFacts.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stop_token>

class MediaProber;

// Decides whether the file at path is media the program can work with and, if it is,
// returns what the list and the terminal program need to know of it. A file counts as media when
// the inspector finds at least one video or audio stream in it. Nothing when the file is missing,
// cannot be opened as media or has neither video nor audio. Safe to call from a worker thread.
std::optional<MediaFacts> probeMedia(
    const QString& path, const MediaProber& inspector, std::stop_token stop = {});

// The file's size from the file system; -1 when it cannot be looked up.
std::int64_t fileSizeOnDisk(const QString& path);

// seconds truncated toward zero to whole seconds, as "%.2d:%.2d:%.2d" of hours, minutes and
// seconds; hours do not wrap (360005 s is "100:00:05").
QString durationText(double seconds);

// The path that names the same file as path with links, "." and ".." resolved; for a path
// that does not exist (any more), its cleaned absolute form.
QString canonicalPath(const QString& path);

// Whether two paths name the same file: equal canonical paths, compared case-sensitively as
// the file system compares names.
bool isSameFile(const QString& first, const QString& second);
