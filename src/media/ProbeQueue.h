#pragma once

#include "media/MediaProbe.h"

#include <QObject>
#include <QStringList>

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// What probing one chosen file found out.
struct ProbeOutcome {
    QString canonicalPath;
    std::optional<MediaFacts> file; // empty: not media
};

// Probes files one after another on a worker thread, ahead of the list that consumes the
// outcomes, so that a slow file never holds up the window. Outcomes come back in the order
// of the paths given.
class ProbeQueue final : public QObject {
    Q_OBJECT
public:
    // The inspector must outlive the queue.
    ProbeQueue(QStringList paths, const MediaProber& inspector);
    // Stops the worker and waits for it; the look in progress is cut short.
    ~ProbeQueue() override;

    // The next outcome in path order if it is ready; never waits.
    std::optional<ProbeOutcome> takeNext();

signals:
    // A new outcome is ready (emitted on the worker thread; connect across threads).
    void outcomeReady();

private:
    void probeAll(std::stop_token stop);

    const QStringList paths_;
    const MediaProber& inspector_;
    std::mutex mutex_;
    std::deque<ProbeOutcome> ready_;
    std::jthread worker_; // last: it stops and joins before the members it uses go
};
