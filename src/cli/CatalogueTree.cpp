/*
 * Builds the text that --list-presets prints. It walks the catalogue's formats in order and, under
 * each one, lists its extensions and its video and audio codec sections, with every entry prefixed
 * by its position. The tree is collected in one QString and turned into UTF-8 bytes once at the
 * end.
 */
#include "cli/CatalogueTree.h"

#include "cli/CliText.h"
#include "cli/EntryPick.h"
#include "presets/PresetChoices.h"

namespace {

// Joins entries as "0 mp4, 1 m4v". An empty list gives an empty string, so the line still prints
// with nothing after the colon.
QString numbered(const QStringList& entries)
{
    QStringList parts;
    for (int index = 0; index < entries.size(); ++index)
        parts.append(QStringLiteral("%1 %2").arg(index).arg(entries[index]));
    return parts.join(QStringLiteral(", "));
}

void appendCodecs(QString& text, const PresetCatalogue& catalogue, int format, StreamSection stream,
    const QString& heading)
{
    // A format that lacks this stream section gets no heading at all, rather than an empty one.
    if (!hasStreamSection(catalogue, format, stream))
        return;
    text += QStringLiteral("    %1:\n").arg(heading);
    const QStringList codecs = codecNames(catalogue, format, stream);
    for (int codec = 0; codec < codecs.size(); ++codec) {
        text += CliText::tr("      %1 %2\n          qualities: %3\n")
                    .arg(codec)
                    .arg(codecs[codec], numbered(qualityChoices(catalogue, format, stream, codec)));
    }
}

} // namespace

QByteArray catalogueTree(const PresetCatalogue& catalogue)
{
    QString text;
    const QStringList formats = formatNames(catalogue);
    for (int index = 0; index < formats.size(); ++index) {
        text += QStringLiteral("%1 %2\n").arg(index).arg(formats[index]);
        text += CliText::tr("    extensions: %1\n").arg(numbered(extensionNames(catalogue, index)));
        appendCodecs(text, catalogue, index, StreamSection::Video, CliText::tr("video codecs"));
        appendCodecs(text, catalogue, index, StreamSection::Audio, CliText::tr("audio codecs"));
    }
    return text.toUtf8();
}
