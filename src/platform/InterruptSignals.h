#pragma once

#include <QList>
#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <memory>

// Signals that ask the program to end (SIGINT and SIGTERM unless told others) delivered as a
// Qt signal on the main thread: the handler only writes the signal's number into a pipe,
// which the event loop reads. While an object lives those signals no longer end the program;
// their default dispositions return when it goes. One object lives at a time.
class InterruptSignals final : public QObject {
    Q_OBJECT
public:
    explicit InterruptSignals(QList<int> signalNumbers = {SIGINT, SIGTERM});
    ~InterruptSignals() override;

    bool isValid() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void drain();

    QList<int> signalNumbers_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
