/*
 * Makes inputs that are not media: a one-entry zip archive built byte by byte in memory,
 * pseudo-random bytes that repeat from run to run, and on-disk oddities. Those oddities are a
 * named pipe, a file grown without writing, and the cut-off start of another file. The zip builder
 * fills every header field through the CRC and little-endian append helpers. The file helpers
 * report failure as false and leave the reaction to the caller.
 */
#include "SampleFiles.h"

#include "support/MediaFixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <sys/stat.h>

namespace samples {
namespace {

// Bit-at-a-time CRC-32 in the reflected form that zip headers carry. 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the polynomial is XORed in without a branch.
// Empty input gives 0.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Converts to little-endian before appending the raw bytes, since zip fields are little-endian
// whatever the host's byte order.
void append16(QByteArray& out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 2);
}

void append32(QByteArray& out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 4);
}

} // namespace

QByteArray zipArchive()
{
    const QByteArray name = "readme.txt";
    const QByteArray content = "An archive, not media.\n";
    const quint32 checksum = crc32(content);

    QByteArray zip;
    append32(zip, 0x04034b50); // local file header
    append16(zip, 10);         // version needed
    append16(zip, 0);          // flags
    append16(zip, 0);          // stored
    append32(zip, 0);          // time, date
    append32(zip, checksum);
    // Stored means uncompressed, so the compressed and uncompressed sizes are both the content
    // length.
    append32(zip, content.size());
    append32(zip, content.size());
    append16(zip, name.size());
    append16(zip, 0);
    zip += name + content;

    const quint32 directoryStart = zip.size();
    append32(zip, 0x02014b50); // central directory entry
    append16(zip, 20);
    append16(zip, 10);
    append16(zip, 0);
    append16(zip, 0);
    append32(zip, 0);
    append32(zip, checksum);
    append32(zip, content.size());
    append32(zip, content.size());
    append16(zip, name.size());
    append16(zip, 0); // extra
    append16(zip, 0); // comment
    append16(zip, 0); // disk
    append16(zip, 0); // internal attributes
    append32(zip, 0); // external attributes
    // The local header begins the buffer, so its offset is 0.
    append32(zip, 0); // offset of the local header
    zip += name;
    // 46 fixed bytes plus the 10-byte name give 56.
    const quint32 directorySize = zip.size() - directoryStart;

    append32(zip, 0x06054b50); // end of central directory
    append16(zip, 0);
    append16(zip, 0);
    append16(zip, 1);
    append16(zip, 1);
    append32(zip, directorySize);
    append32(zip, directoryStart);
    append16(zip, 0);
    return zip;
}

QByteArray randomBytes(int count)
{
    // The seed is the same on every call, so equal counts give equal bytes, and a shorter result
    // is the start of a longer one.
    QRandomGenerator generator(20240611);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool extendTo(const QString& path, qint64 size)
{
    QFile file(path);
    // resize is tried only once open has succeeded; either failure gives false.
    return file.open(QIODevice::ReadWrite) && file.resize(size);
}

bool copyStart(const QString& from, const QString& to, qint64 count)
{
    QFile source(from);
    // read returns fewer bytes when the source is shorter than count, so the whole file is copied
    // then.
    return source.open(QIODevice::ReadOnly) && fixtures::writeFile(to, source.read(count));
}

} // namespace samples
