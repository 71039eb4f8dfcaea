/*
 * Builds the text lines that every observer shares. Each path goes through printablePath, so a
 * control character in a file name cannot break the line.
 */
#include "cli/RunObserver.h"

#include "cli/CliText.h"
#include "cli/TextOut.h"
#include "engine/EncoderLog.h"

QString RunObserver::shownSource(int job) const
{
    return printablePath(sourceOf(job));
}

QString RunObserver::shownTarget(int job) const
{
    return printablePath(targetOf(job));
}

QString RunObserver::failureText(int job) const
{
    // %3%4 joins the target folder and the log's file name with nothing between them, so the
    // target folder is expected to end with '/'.
    return CliText::tr("%1: Failed: %2 See %3%4 for details.")
        .arg(shownSource(job), engine_.state().errorText, printablePath(engine_.plan().targetDir),
            QString::fromUtf16(EncoderLog::fileName));
}

QString RunObserver::leftOutText(int job, const QString& line) const
{
    return shownSource(job) + QStringLiteral(": ") + line;
}
