#pragma once

#include <QByteArray>
#include <QString>

// Files of kinds that are not media, made at test time.
namespace samples {

// A zip archive with one stored text entry.
QByteArray zipArchive();

// Bytes from a fixed-seed generator, the same in every run.
QByteArray randomBytes(int count);

// A named pipe at path; true on success.
bool makeFifo(const QString& path);

// Extends the file at path to size bytes without writing them (a sparse file).
bool extendTo(const QString& path, qint64 size);

// The first count bytes of the file at from, written to to.
bool copyStart(const QString& from, const QString& to, qint64 count);

} // namespace samples
