/*
 * Appends each piece to a carried tail and searches it for either message; once one is found,
 * later pieces are ignored.
 */
#include "engine/EncoderWriteErrorWatch.h"

#include <algorithm>
#include <array>

namespace {

const std::array<QString, 2> writeErrorMessages{
    QStringLiteral("Error writing trailer of "), QStringLiteral("Error closing file ")};

qsizetype longestMessage()
{
    qsizetype longest = 0;
    for (const QString& message : writeErrorMessages)
        longest = std::max(longest, message.size());
    return longest;
}

} // namespace

void EncoderWriteErrorWatch::scan(QStringView piece)
{
    if (sawWriteError_)
        return;
    carried_ += piece;
    for (const QString& message : writeErrorMessages) {
        if (carried_.contains(message)) {
            sawWriteError_ = true;
            carried_.clear();
            return;
        }
    }
    // Keeps one character less than the longest message (25, so 24): enough to complete a message
    // split across pieces, never a whole one already checked.
    const qsizetype keep = longestMessage() - 1;
    if (carried_.size() > keep)
        carried_.remove(0, carried_.size() - keep);
}
