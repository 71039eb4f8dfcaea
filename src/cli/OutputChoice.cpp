/*
 * Chooses the output format, extension, codec and quality for each stream, and the custom values.
 * Each comes from the command line, else from the user's stored choices, else from a first or
 * start entry. Stored codec and quality positions belong to the stored format's lists, so they are
 * used only while the chosen format, and for quality the codec too, equals the stored one.
 * chooseOutput settles the format and extension, then calls chooseStream for video and audio, then
 * fills the custom values. Any text that names nothing raises a UsageError.
 */
#include "cli/OutputChoice.h"

#include "cli/CliText.h"
#include "cli/ConvertRequest.h"
#include "cli/EntryPick.h"
#include "cli/StoredChoices.h"
#include "cli/UsageError.h"
#include "engine/CustomValueEntries.h"
#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"

#include <algorithm>

namespace {

// A stored list position, when it names an entry of the list.
std::optional<int> validStored(std::optional<int> stored, qsizetype count)
{
    // Negative positions and positions past the end are dropped; for example, 5 in a list of 3
    // gives nullopt.
    if (stored && *stored >= 0 && *stored < count)
        return stored;
    return std::nullopt;
}

// What one stream's options and stored values are, side by side.
struct StreamRequest {
    QString label; // "video" / "audio"
    StreamSection section;
    // These references point into the request and the stored choices, so a StreamRequest must not
    // outlive them; chooseOutput builds each one as a temporary for a single call.
    const std::optional<QString>& codec;
    const std::optional<QString>& quality;
    bool noStream;
    bool copy;
    bool customGiven;
    std::optional<bool> storedOutput;
    std::optional<bool> storedCopy;
    const StoredEntry& storedCodec;
    const StoredEntry& storedQuality;
};

StreamChoice chooseStream(const PresetCatalogue& catalogue, int format, const QString& formatName,
    bool formatKept, const StreamRequest& asked)
{
    const bool streamAsked = asked.codec || asked.quality || asked.copy || asked.customGiven;
    if (!hasStreamSection(catalogue, format, asked.section)) {
        // Asking for a stream the format lacks is an error; otherwise the stream is left as a
        // default StreamChoice.
        if (streamAsked)
            throw UsageError{
                CliText::tr("The format \"%1\" has no %2.").arg(formatName, asked.label)};
        return {};
    }
    StreamChoice stream;
    // The no-stream option overrides everything else. Any stream option turns output on even if
    // the stored choice was off; otherwise the stored value applies, and output is on when nothing
    // is stored.
    stream.output = !asked.noStream && (streamAsked || asked.storedOutput.value_or(true));
    // A stored copy applies only when no codec, quality or custom value is given.
    stream.copy = asked.copy
        || (!asked.codec && !asked.quality && !asked.customGiven
            && asked.storedCopy.value_or(false));

    const QStringList codecs = codecNames(catalogue, format, asked.section);
    const QString codecOption = asked.label + QStringLiteral("-codec");
    // A stored codec position is ignored once the format differs from the stored one.
    const std::optional<int> storedCodec = formatKept
        ? validStored(asked.storedCodec.positionIn(codecs), codecs.size())
        : std::nullopt;
    stream.codecIndex
        = asked.codec ? pickEntry(codecs, *asked.codec, codecOption) : storedCodec.value_or(0);
    const bool codecKept
        = formatKept && (!asked.codec || (storedCodec && *storedCodec == stream.codecIndex));

    const QStringList qualities
        = qualityChoices(catalogue, format, asked.section, stream.codecIndex);
    // qualityChoices always includes Custom, so custom is a valid position here.
    const int custom = int(qualities.indexOf(customQualityEntry));
    const std::optional<int> storedQuality = asked.storedQuality.positionIn(qualities);
    int quality = 0;
    if (asked.quality)
        quality = pickEntry(qualities, *asked.quality, asked.label + QStringLiteral("-quality"));
    else if (asked.customGiven)
        quality = custom;
    else if (codecKept && storedQuality && *storedQuality >= 0)
        quality = std::min(*storedQuality, custom); // at or past the end: Custom
    // For example, --video-quality High together with --video-bitrate raises this error.
    if (asked.customGiven && quality != custom)
        throw UsageError{CliText::tr("The custom %1 values apply only with --%1-quality Custom.")
                             .arg(asked.label)};
    stream.quality = {quality, qualities[quality]};
    return stream;
}

// A list choice of the advanced dialogs: the option given, or the stored position as the
// dialog would show it (a position outside the list selects nothing), or the start entry.
ComboChoice chooseCustomEntry(const QStringList& entries, const std::optional<QString>& given,
    std::optional<int> stored, int start, const QString& optionName)
{
    int index = start;
    if (given)
        index = pickEntry(entries, *given, optionName);
    else if (stored)
        index = *stored >= 0 && *stored < entries.size() ? *stored : -1;
    return {index, index >= 0 ? entries[index] : QString()};
}

int chooseBitrate(const std::optional<QString>& given, std::optional<int> stored,
    const BitrateRange& range, const QString& optionName)
{
    if (!given)
        return std::clamp(stored.value_or(range.start), range.minimum, range.maximum);
    bool isNumber = false;
    const int kbps = given->trimmed().toInt(&isNumber);
    // The given text must be a whole number inside the range, bounds included, after trimming; "
    // 128 " is accepted and "128k" raises the error.
    if (!isNumber || kbps < range.minimum || kbps > range.maximum)
        throw UsageError{CliText::tr("--%1 \"%2\" is not a bit rate from %3 to %4 kbit/s.")
                             .arg(optionName, *given)
                             .arg(range.minimum)
                             .arg(range.maximum)};
    return kbps;
}

} // namespace

OutputChoice chooseOutput(
    const PresetCatalogue& catalogue, const ConvertRequest& request, const StoredChoices& stored)
{
    const QStringList formats = formatNames(catalogue);
    const std::optional<int> storedFormat
        = validStored(stored.format.positionIn(formats), formats.size());
    OutputChoice choice;
    int& formatIndex = choice.settings.formatIndex;
    formatIndex = request.format ? pickEntry(formats, *request.format, QStringLiteral("format"))
                                 : storedFormat.value_or(0);
    // The format counts as kept only if the final index equals the stored one, so naming the
    // stored format again still keeps the stored codec and extension.
    const bool formatKept = storedFormat && *storedFormat == formatIndex;
    choice.formatName = formats.value(formatIndex);

    const QStringList extensions = extensionNames(catalogue, formatIndex);
    const bool extensionKept
        = formatKept && stored.extensionName && extensions.contains(*stored.extensionName);
    if (request.extension)
        choice.extension
            = extensions[pickEntry(extensions, *request.extension, QStringLiteral("ext"))];
    else
        choice.extension = extensionKept ? *stored.extensionName : extensions.value(0);

    // Giving any custom video value selects Custom as the video quality in chooseStream.
    const bool customVideo
        = request.videoBitrate || request.frameRate || request.frameSize || request.aspect;
    const bool customAudio = request.audioBitrate || request.sampleRate || request.channels;
    choice.settings.video = chooseStream(catalogue, formatIndex, choice.formatName, formatKept,
        {QStringLiteral("video"), StreamSection::Video, request.videoCodec, request.videoQuality,
            request.noVideo, request.copyVideo, customVideo, stored.outputVideo, stored.copyVideo,
            stored.videoCodec, stored.videoQuality});
    choice.settings.audio = chooseStream(catalogue, formatIndex, choice.formatName, formatKept,
        {QStringLiteral("audio"), StreamSection::Audio, request.audioCodec, request.audioQuality,
            request.noAudio, request.copyAudio, customAudio, stored.outputAudio, stored.copyAudio,
            stored.audioCodec, stored.audioQuality});

    using namespace CustomVideoEntries;
    // The custom values are filled whichever quality was chosen; stored values supply whatever the
    // command line leaves out.
    choice.settings.customVideo
        = {chooseBitrate(request.videoBitrate, stored.videoBitrate, CustomVideoEntries::bitrateKbps,
               QStringLiteral("video-bitrate")),
            chooseCustomEntry(frameRates, request.frameRate, stored.frameRate, frameRateStart,
                QStringLiteral("frame-rate")),
            chooseCustomEntry(frameSizes, request.frameSize, stored.frameSize, frameSizeStart,
                QStringLiteral("frame-size")),
            chooseCustomEntry(aspectRatios, request.aspect, stored.aspect, aspectStart,
                QStringLiteral("aspect"))};
    using namespace CustomAudioEntries;
    choice.settings.customAudio
        = {chooseBitrate(request.audioBitrate, stored.audioBitrate, CustomAudioEntries::bitrateKbps,
               QStringLiteral("audio-bitrate")),
            chooseCustomEntry(sampleRates, request.sampleRate, stored.sampleRate, sampleRateStart,
                QStringLiteral("sample-rate")),
            chooseCustomEntry(channelCounts, request.channels, stored.channels, channelsStart,
                QStringLiteral("channels"))};
    return choice;
}
