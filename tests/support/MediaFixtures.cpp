/*
 * Makes test media by running the ffmpeg binary named by PELLORA_FFMPEG as a child process; each
 * helper builds an argument list and reports success as a bool.
 */
#include "support/MediaFixtures.h"

#include <QFile>
#include <QProcess>

namespace fixtures {

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral(PELLORA_FFMPEG),
        QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    // Returns false if ffmpeg has not ended within 120 s; success needs both a normal exit and
    // exit code 0.
    if (!ffmpeg.waitForFinished(120000))
        return false;
    return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

bool makeVideo(const QString& path, double seconds, bool withAudio)
{
    const QString length = QString::number(seconds);
    QStringList arguments{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=" + length};
    if (withAudio)
        arguments += {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + length};
    arguments += {"-shortest", path};
    return runFfmpeg(arguments);
}

bool makeLongVideo(const QString& path, int seconds)
{
    const QString piece = path + QStringLiteral(".piece.mkv");
    // Encodes a two-second piece, then repeats it seconds / 2 − 1 extra times by stream copy: for
    // 60 seconds that is 29 loops, or 30 plays of 2 s each.
    const bool made = runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=2",
                          "-f", "lavfi", "-i", "sine=duration=2", "-c:v", "libx264", "-preset",
                          "ultrafast", "-c:a", "aac", "-shortest", piece})
        && runFfmpeg(
            {"-stream_loop", QString::number(seconds / 2 - 1), "-i", piece, "-c", "copy", path});
    // The piece is removed whether or not the two runs succeeded.
    QFile::remove(piece);
    return made;
}

bool makeAudio(const QString& path, double seconds)
{
    return runFfmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + QString::number(seconds), path});
}

bool makeHourlyFrames(const QString& path, int hours)
{
    // One frame per 3600 s, so for hours = 3 the -t of 10800 s holds about three frames.
    return runFfmpeg({"-f", "lavfi", "-i", "color=c=blue:size=64x48:rate=1/3600", "-t",
        QString::number(hours * 3600), "-c:v", "mjpeg", path});
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace fixtures
