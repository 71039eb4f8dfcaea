#include "cli/CatalogueTree.h"

#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"

namespace {

QString numbered(const QStringList& entries)
{
    QStringList parts;
    for (int index = 0; index < entries.size(); ++index)
        parts.append(QStringLiteral("%1 %2").arg(index).arg(entries[index]));
    return parts.join(QStringLiteral(", "));
}

void appendCodecs(QString& text, const CatalogueNode& format, const QString& sectionName,
                  const QString& heading)
{
    const CatalogueNode section = formatSection(format, sectionName);
    if (section.isNull())
        return;
    text += QStringLiteral("    %1:\n").arg(heading);
    const QStringList codecs = entryNames(section);
    for (int codec = 0; codec < codecs.size(); ++codec) {
        QStringList qualities = qualityNames(section, codec);
        if (!qualities.contains(customQualityEntry))
            qualities.append(customQualityEntry);
        text += QStringLiteral("      %1 %2\n          qualities: %3\n")
                    .arg(codec)
                    .arg(codecs[codec], numbered(qualities));
    }
}

} // namespace

QByteArray catalogueTree(const PresetCatalogue& catalogue)
{
    QString text;
    const QStringList formats = formatNames(catalogue);
    for (int index = 0; index < formats.size(); ++index) {
        const CatalogueNode format = catalogue.formatEntry(index);
        text += QStringLiteral("%1 %2\n").arg(index).arg(formats[index]);
        text += QStringLiteral("    extensions: %1\n")
                    .arg(numbered(entryNames(formatSection(format, CatalogueSection::extensions))));
        appendCodecs(text, format, CatalogueSection::videoCodecs, QStringLiteral("video codecs"));
        appendCodecs(text, format, CatalogueSection::audioCodecs, QStringLiteral("audio codecs"));
    }
    return text.toUtf8();
}
