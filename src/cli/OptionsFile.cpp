/*
 * Expands option files within an argument list before it is parsed; each file is read whole as
 * UTF-8 and split into lines.
 */
#include "cli/OptionsFile.h"

#include "cli/CliText.h"
#include "cli/UsageError.h"

#include <QFile>

namespace {

const QString optionsFrom = QStringLiteral("--options-from");

QStringList argumentsIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw UsageError{CliText::tr("The options file \"%1\" cannot be read: %2.")
                             .arg(path, file.errorString())};
    QStringList arguments;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        // Only a '#' in the first column marks a comment; lines are kept untrimmed, so leading
        // spaces stay part of the argument.
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            arguments.append(line);
    }
    return arguments;
}

} // namespace

QStringList withOptionsFromFiles(const QStringList& arguments)
{
    QStringList expanded;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        // A trailing "--options-from" with no file after it is kept as it stands. Arguments taken
        // from a file are not scanned again, so one file cannot pull in another.
        if (arguments[index] == optionsFrom && index + 1 < arguments.size())
            expanded += argumentsIn(arguments[++index]);
        else if (arguments[index].startsWith(optionsFrom + u'='))
            expanded += argumentsIn(arguments[index].mid(optionsFrom.size() + 1));
        else
            expanded.append(arguments[index]);
    }
    return expanded;
}
