/*
 * Builds an encoder metadata file that carries a cover as a base64 FLAC PICTURE block;
 * pictureMimeType gives the MIME text that coverCommentFile writes into that block.
 */
#include "engine/CoverComment.h"

#include "media/SourceStreams.h"

#include <QtEndian>

namespace {

// The picture type of a front cover in a FLAC PICTURE block.
constexpr quint32 frontCoverType = 3;

void appendNumber(QByteArray& block, quint32 number)
{
    // FLAC PICTURE fields are 32-bit big-endian, so each number's bytes are written highest first
    // whatever the host's byte order.
    const quint32 bigEndian = qToBigEndian(number);
    block.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
}

void appendSized(QByteArray& block, const QByteArray& bytes)
{
    appendNumber(block, quint32(bytes.size()));
    block.append(bytes);
}

QByteArray escapedMetadataValue(const QByteArray& value)
{
    QByteArray escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        // A backslash before each character the metadata format reads as syntax keeps it literal;
        // base64 text still holds '=' padding, which this escapes.
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

QString pictureMimeType(const QString& codec)
{
    if (codec == u"mjpeg")
        return QStringLiteral("image/jpeg");
    if (codec == u"png" || codec == u"bmp" || codec == u"gif" || codec == u"webp")
        return QStringLiteral("image/") + codec;
    return {};
}

QByteArray coverCommentFile(const SourceStream& cover, const QString& mimeType)
{
    constexpr quint32 colourDepth = 24;
    QByteArray block;
    appendNumber(block, frontCoverType);
    appendSized(block, mimeType.toUtf8());
    appendSized(block, QByteArray()); // no description
    appendNumber(block, quint32(cover.width));
    appendNumber(block, quint32(cover.height));
    appendNumber(block, colourDepth);
    appendNumber(block, 0); // not an indexed-colour picture
    appendSized(block, cover.picture);
    return ";FFMETADATA1\nMETADATA_BLOCK_PICTURE=" + escapedMetadataValue(block.toBase64()) + '\n';
}
