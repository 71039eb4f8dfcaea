/*
 * Turns an option's text into a list position, and builds the quality list that quality options
 * are matched against.
 */
#include "cli/EntryPick.h"

#include "cli/CliText.h"
#include "cli/UsageError.h"

int pickEntry(const QStringList& entries, const QString& given, const QString& optionName)
{
    const QString wanted = given.trimmed();
    for (int position = 0; position < entries.size(); ++position) {
        // Names are tried before positions, so an entry literally named "1" wins over position 1.
        // With entries MP4 and MKV, both " mkv " and "1" give 1.
        if (entries[position].compare(wanted, Qt::CaseInsensitive) == 0)
            return position;
    }
    bool isNumber = false;
    const int position = wanted.toInt(&isNumber);
    if (isNumber && position >= 0 && position < entries.size())
        return position;

    QStringList valid;
    for (int index = 0; index < entries.size(); ++index)
        valid.append(QStringLiteral("%1 \"%2\"").arg(index).arg(entries[index]));
    // The message quotes the text as the user gave it, untrimmed; for MP4 and MKV it lists 0
    // "MP4", 1 "MKV".
    throw UsageError{entries.isEmpty()
            ? CliText::tr("--%1 \"%2\": there is nothing to choose here.").arg(optionName, given)
            : CliText::tr("--%1 \"%2\" is not one of: %3.")
                  .arg(optionName, given, valid.join(QStringLiteral(", ")))};
}

QStringList qualityChoices(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex)
{
    QStringList qualities = qualityNames(catalogue, formatIndex, stream, codecIndex);
    if (!qualities.contains(customQualityEntry))
        qualities.append(customQualityEntry);
    return qualities;
}
