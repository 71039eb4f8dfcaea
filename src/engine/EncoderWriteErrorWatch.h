#pragma once

#include <QString>
#include <QStringView>

// Watches the encoder's text for the messages with which it says that its output file could
// not be finished. Debian's ffmpeg prints them when the trailer or the final flush of the
// target fails (a full disk, say) and still ends with exit status 0, so the status alone
// would report a truncated file as converted. The text may arrive in pieces of any size.
class EncoderWriteErrorWatch {
public:
    void scan(QStringView piece);
    bool sawWriteError() const { return sawWriteError_; }

private:
    QString carried_; // the end of the text so far, long enough to hold a split message
    bool sawWriteError_ = false;
};
