#include "EngineTestHelpers.h"

#include "support/MediaFixtures.h"
#include "support/RunTraces.h"

#include <QFile>

namespace enginetest {

QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeScriptEncoder(const QString& programDir, const QByteArray& body)
{
    const QString path = programDir + QStringLiteral("Engine.dll");
    if (!fixtures::writeFile(path, "#!/bin/sh\n" + body + '\n'))
        return {};
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

bool processAlive(qint64 pid)
{
    const char state = runs::processState(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

} // namespace enginetest
