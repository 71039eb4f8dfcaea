#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// SIGINT and SIGTERM delivered as a Qt signal on the main thread: the handler only writes
// the signal's number into a pipe, which the event loop reads. While an object lives the
// two signals no longer end the program; their default dispositions return when it goes.
class InterruptSignals final : public QObject {
    Q_OBJECT
public:
    InterruptSignals();
    ~InterruptSignals() override;

    bool isValid() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void drain();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
