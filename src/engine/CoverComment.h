#pragma once

#include <QByteArray>
#include <QString>

struct SourceStream;

// The MIME type of a cover picture by its codec ("image/jpeg" for mjpeg); empty for a
// codec no container knows as a picture type.
QString pictureMimeType(const QString& codec);

// An encoder metadata file (";FFMETADATA1") that sets the METADATA_BLOCK_PICTURE comment to
// the cover: a FLAC PICTURE block of a front cover, base64-coded, with the characters the
// file format gives a meaning (= ; # \ and line breaks) escaped. Ogg files carry their cover
// art this way. The picture can be of any size, since the file, not the command line,
// carries it.
QByteArray coverCommentFile(const SourceStream& cover, const QString& mimeType);
