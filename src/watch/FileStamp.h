#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What tells one content of a file from the next: its size and modification time. A file
// that is being written, or that came back with new content, has another stamp.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file at path (a link is followed); nothing when there is none.
std::optional<FileStamp> regularFileStamp(const QString& path);
