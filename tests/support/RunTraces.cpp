/*
 * Reads what a conversion leaves behind straight from the file system. The log is decoded from
 * UTF-16 after its two mark bytes. Processes are found by scanning the numeric entries of /proc
 * and matching their cmdline bytes, and their state is read from their stat line.
 */
#include "support/RunTraces.h"

#include <QDir>
#include <QFile>

namespace runs {

QString logText(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    if (!bytes.startsWith("\xff\xfe"))
        return {};
    // Counts whole UTF-16 units after the mark, so an odd trailing byte is dropped: 9 bytes give
    // (9 - 2) / 2 = 3 units.
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QList<qint64> processIdsMentioning(const QString& text)
{
    QList<qint64> ids;
    const QByteArray needle = text.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (isProcess && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            ids << id;
    }
    return ids;
}

char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The state follows the command name, which is in parentheses and may hold blanks.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // For a line such as 42 (a b) S 1 ..., close is the last ')', close + 1 is the blank and close
    // + 2 is S.
    return close >= 0 && close + 2 < line.size() ? line[close + 2] : 0;
}

int processesMentioning(const QString& text)
{
    return int(processIdsMentioning(text).size());
}

} // namespace runs
