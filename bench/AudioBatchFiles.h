#pragma once

// The audio batch the batch benchmarks convert: 16 stereo WAV files of 30 s, each a sine
// of its own pitch, made with the encoder of the program folder.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bench {

inline constexpr int audioBatchFiles = 16;

// The files' paths in the folder (ending with '/'), or nothing when one could not be made.
inline QStringList makeAudioBatch(const QString& programDir, const QString& folder)
{
    QStringList files;
    for (int index = 0; index < audioBatchFiles; ++index) {
        files << folder + QStringLiteral("tone %1.wav").arg(index, 2, 10, QLatin1Char('0'));
        QProcess ffmpeg;
        ffmpeg.start(programDir + "Engine.dll",
            {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=30").arg(300 + index),
                "-ac", "2", files.last()});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            return {};
    }
    return files;
}

} // namespace bench
