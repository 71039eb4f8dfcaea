#pragma once

#include <QFile>
#include <QString>
#include <QStringView>

// The log of one conversion job: "PelloraMediaConverter.log" in the target folder, UTF-16
// little-endian. A missing file is created and starts with the byte-order mark FF FE; an
// existing one is appended to. It holds the encoder's console text only, nothing of the
// program's own. The name is never followed through a symbolic link, and only a regular
// file is written: a link, FIFO or folder of that name means no log. A log that cannot be
// opened or written never stops the job: its text is then dropped. The file is closed when
// the object goes.
class EncoderLog {
public:
    static constexpr char16_t fileName[] = u"PelloraMediaConverter.log";

    // folder ends with '/'.
    explicit EncoderLog(const QString& folder);

    bool isOpen() const { return file_.isOpen(); }

    // Writes the text's UTF-16 code units as they are.
    void append(QStringView text);

private:
    QFile file_;
};
