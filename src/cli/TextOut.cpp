/*
 * Writes bytes to the standard streams with raw write calls, and turns paths into printable text
 * or file-system bytes.
 */
#include "cli/TextOut.h"

#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace {

void writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        // A write cut short by a signal is retried; any other error, or zero bytes written, drops
        // the rest of the text.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

} // namespace

void writeStdout(QByteArrayView bytes)
{
    writeAll(STDOUT_FILENO, bytes);
}

void writeStderr(QByteArrayView bytes)
{
    writeAll(STDERR_FILENO, bytes);
}

void reportLine(const QString& text)
{
    writeStderr(QByteArrayLiteral("pellora-convert: ") + text.toUtf8() + '\n');
}

QString printablePath(const QString& path)
{
    QString printable = path;
    for (QChar& c : printable) {
        // Each control character (line break, tab, escape) becomes one '?', so the path keeps its
        // length.
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return printable;
}

QByteArray pathBytes(const QString& path)
{
    return QFile::encodeName(path);
}
