/*
 * Holds helpers shared by the engine tests: the log's byte form of a text, reading a file, writing
 * an executable shell script as the encoder program, checking a process, and running an EncoderJob
 * to its end. runJob connects to the job's output and ended signals before start(), so text and
 * result from the very start are caught. It then spins the event loop until ended has been seen or
 * the job has stopped running.
 */
#include "EngineTestHelpers.h"

#include "engine/EncoderJob.h"
#include "support/MediaFixtures.h"
#include "support/RunTraces.h"
#include "support/WaitUntil.h"

#include <QFile>

#include <optional>
#include <ostream>

namespace enginetest {

QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        // Low byte first, then high byte: 'A' (0x0041) becomes the bytes 41 00.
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
    // A state of 0 is taken as no such process, and the 'Z' and 'X' states both count as ended.
    return state != 0 && state != 'Z' && state != 'X';
}

void PrintTo(JobEnd end, std::ostream* os)
{
    // Indexed by the enumerator's value, so this array must follow the declaration order of
    // JobEnd.
    constexpr const char* names[]
        = {"Succeeded", "Failed", "NotStarted", "Aborted", "StillRunning"};
    *os << names[int(end)];
}

JobEnd runJob(const EncoderInvocation& invocation, EncoderLog* log,
    const std::function<void(EncoderJob& job, const QString& text)>& onPiece)
{
    EncoderJob job;
    job.setLog(log);
    std::optional<bool> succeeded;
    QObject::connect(&job, &EncoderJob::output, [&](const QString& text) {
        if (onPiece)
            onPiece(job, text);
    });
    QObject::connect(&job, &EncoderJob::ended, [&](bool result) { succeeded = result; });
    if (!job.start(invocation))
        return JobEnd::NotStarted;
    // The job stops running only as it emits ended(), or in abort(), which emits nothing.
    // The limit is below the tests' own time-out, so that a hang is reported as such.
    if (!waitUntil([&] { return succeeded || !job.isRunning(); }, 280000))
        return JobEnd::StillRunning;
    if (!succeeded)
        return JobEnd::Aborted;
    return *succeeded ? JobEnd::Succeeded : JobEnd::Failed;
}

} // namespace enginetest
