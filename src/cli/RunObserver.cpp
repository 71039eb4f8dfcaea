#include "cli/RunObserver.h"

#include "engine/EncoderLog.h"

QString RunObserver::failureText(int job) const
{
    return QStringLiteral("%1: Failed: %2 See %3%4 for details.")
        .arg(sourceOf(job), engine_.state().errorText, engine_.plan().targetDir,
             QString::fromUtf16(EncoderLog::fileName));
}
