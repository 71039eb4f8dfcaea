#pragma once

#include <QString>

#include <optional>
#include <stop_token>
#include <vector>

// What a media file holds, stream by stream, as far as the list needs to know.
enum class StreamKind { Video, Audio, Other };

struct StreamInfo {
    StreamKind kind = StreamKind::Other;
    // Length in seconds; empty when neither the stream nor its container tells one.
    std::optional<double> lengthSeconds;
};

// Looks into a file and lists its streams. Implementations are safe to call from any thread
// and from several threads at once.
class MediaProber {
public:
    virtual ~MediaProber() = default;

    // The file's streams in container order, or nothing when the file cannot be opened as
    // media (missing, not a regular readable file, unknown format, or the look took too long).
    // A stop request ends the look early, as a failure.
    virtual std::optional<std::vector<StreamInfo>> inspect(
        const QString& path, std::stop_token stop) const = 0;
};
