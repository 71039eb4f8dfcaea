#include "engine/EncoderCommandLine.h"

#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"

namespace {

// "switch value " when the combo box has a real entry selected: position 0 holds
// "Original" or "Default", which leave the encoder's own choice in place.
void appendChoice(QString& text, const char* optionSwitch, const ComboChoice& choice)
{
    if (choice.index > 0)
        text += QLatin1String(optionSwitch) + u' ' + choice.text + u' ';
}

void appendBitrate(QString& text, const char* optionSwitch, int kbps)
{
    text += QLatin1String(optionSwitch) + u' ' + QString::number(qint64(kbps) * 1000) + u' ';
}

void appendCustomVideo(QString& text, const CustomVideoValues& custom)
{
    appendBitrate(text, "-b", custom.bitrateKbps);
    appendChoice(text, "-r", custom.frameRate);
    appendChoice(text, "-s", custom.frameSize);
    appendChoice(text, "-aspect", custom.aspect);
}

void appendCustomAudio(QString& text, const CustomAudioValues& custom)
{
    appendBitrate(text, "-ab", custom.bitrateKbps);
    appendChoice(text, "-ar", custom.sampleRate);
    appendChoice(text, "-ac", custom.channels);
}

// What one stream contributes, given its section of the format entry.
struct StreamOptions {
    const char* noStream;    // "-vn" / "-an"
    const char* codecSwitch; // "-vcodec" / "-acodec"
};

template <typename AppendCustom>
void appendStream(QString& text, const CatalogueNode& section, const StreamChoice& stream,
    const StreamOptions& options, AppendCustom appendCustom)
{
    if (!stream.output) {
        text += QLatin1String(options.noStream) + u' ';
        return;
    }
    if (stream.copy) {
        text += QLatin1String(options.codecSwitch) + QLatin1String(" copy ");
        return;
    }
    const CatalogueNode codec = section.child(stream.codecIndex);
    if (codec.isNull())
        return;
    if (const auto tag = codec.attribute(QStringLiteral("tag")))
        text += QLatin1String(options.codecSwitch) + u' ' + *tag + u' ';

    // The Custom entry is appended after the codec's quality entries, so a position at or
    // past their count stands for it; only its exact text makes the custom values apply.
    if (stream.quality.index >= codec.childCount()) {
        if (stream.quality.text == customQualityEntry)
            appendCustom(text);
        return;
    }
    if (const auto command = codec.child(stream.quality.index).attribute(QStringLiteral("command")))
        text += *command + u' ';
}

} // namespace

QString buildEncoderArguments(const PresetCatalogue& catalogue, const EncoderSettings& settings)
{
    QString text = QStringLiteral(" -f  ");
    const CatalogueNode format = catalogue.formatEntry(settings.formatIndex);
    if (format.isNull())
        return text;
    if (const auto tag = format.attribute(QStringLiteral("tag")))
        text += *tag + u' ';

    format.forEachChild([&](const CatalogueNode& section) {
        const QString name = section.name().toLower();
        if (name == CatalogueSection::videoCodecs) {
            appendStream(text, section, settings.video, {"-vn", "-vcodec"},
                [&](QString& t) { appendCustomVideo(t, settings.customVideo); });
        } else if (name == CatalogueSection::audioCodecs) {
            appendStream(text, section, settings.audio, {"-an", "-acodec"},
                [&](QString& t) { appendCustomAudio(t, settings.customAudio); });
        }
    });
    return text;
}

QStringList splitOptionText(const QString& options)
{
    QStringList arguments;
    QString current;
    bool inArgument = false; // a quoted stretch makes an argument even when it is empty
    bool quoted = false;
    for (const QChar c : options) {
        if (c == u'"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument)
                arguments += current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments += current;
    return arguments;
}

EncoderInvocation buildEncoderInvocation(
    const QString& programDir, const QString& source, const QString& target, const QString& options)
{
    EncoderInvocation invocation;
    invocation.program = programDir + QString::fromUtf16(encoderFileName);
    invocation.arguments << QStringLiteral("-i") << source << splitOptionText(options) << target;
    return invocation;
}
