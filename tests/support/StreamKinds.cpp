/*
 * Probes a file with the program's libav prober and reduces its streams to the kinds present,
 * always video before audio; a failed probe counts as no streams.
 */
#include "support/StreamKinds.h"

#include "platform/LibavMediaProber.h"

namespace runs {

QStringList streamKinds(const QString& path)
{
    const auto streams = LibavMediaProber().inspect(path, {});
    bool video = false;
    bool audio = false;
    for (const StreamInfo& stream : streams.value_or(std::vector<StreamInfo>{})) {
        video = video || stream.kind == StreamKind::Video;
        audio = audio || stream.kind == StreamKind::Audio;
    }
    QStringList kinds;
    if (video)
        kinds << "video";
    if (audio)
        kinds << "audio";
    return kinds;
}

} // namespace runs
