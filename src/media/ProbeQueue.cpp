/*
 * Probes the given paths in order on a worker thread started by the constructor, appending each
 * outcome under the mutex to a deque that takeNext drains from the front; outcomeReady fires after
 * each append.
 */
#include "media/ProbeQueue.h"

ProbeQueue::ProbeQueue(QStringList paths, const MediaProber& inspector)
    : paths_(std::move(paths))
    , inspector_(inspector)
    , worker_([this](std::stop_token stop) { probeAll(std::move(stop)); })
{
}

ProbeQueue::~ProbeQueue() = default;

std::optional<ProbeOutcome> ProbeQueue::takeNext()
{
    const std::lock_guard lock(mutex_);
    if (ready_.empty())
        return std::nullopt;
    ProbeOutcome outcome = std::move(ready_.front());
    ready_.pop_front();
    return outcome;
}

void ProbeQueue::probeAll(std::stop_token stop)
{
    for (const QString& path : paths_) {
        if (stop.stop_requested())
            return;
        ProbeOutcome outcome{canonicalPath(path), probeMedia(path, inspector_, stop)};
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(outcome));
        }
        // Emitted after the lock is released, so a handler that calls takeNext cannot deadlock on
        // the same mutex.
        emit outcomeReady();
    }
}
