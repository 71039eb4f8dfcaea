#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <iosfwd>

class EncoderJob;
class EncoderLog;
struct EncoderInvocation;

namespace enginetest {

// The bytes of a text as the log stores it: UTF-16 little-endian code units.
QByteArray utf16le(const QString& text);

// A whole file, or nothing when it cannot be read.
QByteArray readAll(const QString& path);

// Writes an executable shell script named "Engine.dll" into programDir (ending with '/')
// and returns its path: an encoder stand-in for faults the real one cannot be made to show.
QString writeScriptEncoder(const QString& programDir, const QByteArray& body);

// Whether a process with this id still exists and has not ended (a zombie counts as ended).
bool processAlive(qint64 pid);

// How runJob saw an encoder job end.
enum class JobEnd {
    Succeeded,    // ended(true)
    Failed,       // ended(false)
    NotStarted,   // start() returned false
    Aborted,      // it stopped running without ended(), as after abort()
    StillRunning, // it had not ended within the (generous) limit
};

void PrintTo(JobEnd end, std::ostream* os);

// Starts the encoder as an EncoderJob whose text goes to the log (null for none) and runs
// the event loop until the job has ended. onPiece, when set, gets the job and each piece of
// its text as it arrives.
JobEnd runJob(const EncoderInvocation& invocation, EncoderLog* log,
    const std::function<void(EncoderJob& job, const QString& text)>& onPiece = {});

} // namespace enginetest
