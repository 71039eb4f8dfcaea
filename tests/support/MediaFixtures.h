#pragma once

#include <QString>
#include <QStringList>

// Media made at test time with the real ffmpeg. Each helper writes the file at path and
// returns true when ffmpeg succeeded.
namespace fixtures {

// Runs ffmpeg with -y -loglevel error and the given arguments (the output path last).
bool runFfmpeg(const QStringList& arguments);

// A short clip: test pattern video (320x240) and, when withAudio, a sine tone.
bool makeVideo(const QString& path, double seconds, bool withAudio = true);

// A long 1280x720 clip with sound that is quick to make (a short clip repeated without
// re-encoding) and slow to convert: for stopping a conversion in the middle.
bool makeLongVideo(const QString& path, int seconds);

// A sine tone only.
bool makeAudio(const QString& path, double seconds);

// A long recording made of few frames: a still 64x48 picture once an hour, `hours` hours
// long, in Matroska. Small and quick to convert however long it is.
bool makeHourlyFrames(const QString& path, int hours);

// Writes bytes to a file; true on success.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace fixtures
