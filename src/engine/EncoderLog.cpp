#include "engine/EncoderLog.h"

#include <QFileInfo>
#include <QtEndian>

#include <vector>

EncoderLog::EncoderLog(const QString& folder) : file_(folder + QString::fromUtf16(fileName))
{
    const QFileInfo info(file_.fileName());
    if (info.exists()) {
        // Only a regular file is appended to: opening a FIFO of that name for writing would
        // block the window until some other program read from it.
        if (info.isFile())
            file_.open(QIODevice::Append);
        return;
    }
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file_.write("\xFF\xFE", 2);
}

void EncoderLog::append(QStringView text)
{
    if (!file_.isOpen() || text.isEmpty())
        return;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        file_.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        std::vector<char16_t> units(text.size());
        qToLittleEndian<char16_t>(text.utf16(), text.size(), units.data());
        file_.write(reinterpret_cast<const char*>(units.data()), text.size() * 2);
    }
}
