/*
 * Keeps each added file with its stamp and a deadline one settle time away, and on each timer shot
 * emits settled for the due files whose stamp is unchanged. A due file that changed waits anew,
 * and one that vanished is dropped. The single-shot timer is aimed at the earliest deadline.
 */
#include "watch/SettleQueue.h"

#include <QStringList>

#include <algorithm>

SettleQueue::SettleQueue(std::chrono::milliseconds settleTime)
    : settleTime_(settleTime)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SettleQueue::checkDue);
}

void SettleQueue::add(const QString& path)
{
    // No stamp means the path is not a regular file now, so any earlier wait for it ends.
    const std::optional<FileStamp> stamp = regularFileStamp(path);
    if (!stamp) {
        waiting_.remove(path);
        return;
    }
    // insert replaces an earlier entry, so adding a waiting file again restarts its deadline with
    // its present stamp.
    waiting_.insert(path, {*stamp, QDeadlineTimer(settleTime_)});
    // Every file waits as long, so one added now is never due before the timer's file.
    if (!timer_.isActive())
        scheduleNext();
}

void SettleQueue::clear()
{
    waiting_.clear();
    timer_.stop();
}

void SettleQueue::checkDue()
{
    QList<std::pair<QString, FileStamp>> stillFiles;
    for (auto file = waiting_.begin(); file != waiting_.end();) {
        if (!file->due.hasExpired()) {
            ++file;
            continue;
        }
        const std::optional<FileStamp> stamp = regularFileStamp(file.key());
        if (!stamp) {
            file = waiting_.erase(file);
        } else if (*stamp != file->stamp) {
            *file = {*stamp, QDeadlineTimer(settleTime_)};
            ++file;
        } else {
            stillFiles.append({file.key(), *stamp});
            file = waiting_.erase(file);
        }
    }
    // Rescheduling and emitting only after the loop lets slots of settled call add, remove or
    // clear without changing the hash while it is walked.
    scheduleNext();
    for (const auto& [path, stamp] : std::as_const(stillFiles))
        emit settled(path, stamp);
}

void SettleQueue::scheduleNext()
{
    if (waiting_.isEmpty()) {
        timer_.stop();
        return;
    }
    const auto next = std::min_element(waiting_.cbegin(), waiting_.cend(),
        [](const Waiting& first, const Waiting& second) { return first.due < second.due; });
    timer_.start(
        std::chrono::duration_cast<std::chrono::milliseconds>(next->due.remainingTimeAsDuration()));
}
