/*
 * Routes the chosen signals through a self-pipe. The handler writes the signal number as one byte
 * to the pipe's write end, which is kept in a file-level variable because a handler gets no
 * context. A QSocketNotifier on the read end then calls drain from the event loop.
 */
#include "platform/InterruptSignals.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

int writeEnd = -1;

void onSignal(int signalNumber)
{
    // The handler's write may change errno under the interrupted code, so it is saved and
    // restored.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

InterruptSignals::InterruptSignals(QList<int> signalNumbers)
    : signalNumbers_(std::move(signalNumbers))
{
    // Non-blocking, so a full pipe drops the byte instead of hanging the handler, and drain stops
    // at an empty pipe; on failure notifier_ stays null and isValid is false.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &InterruptSignals::drain);
    for (const int signalNumber : std::as_const(signalNumbers_))
        setHandler(signalNumber, onSignal);
}

InterruptSignals::~InterruptSignals()
{
    if (!notifier_)
        return;
    for (const int signalNumber : std::as_const(signalNumbers_))
        setHandler(signalNumber, SIG_DFL);
    notifier_.reset();
    writeEnd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void InterruptSignals::drain()
{
    unsigned char number = 0;
    while (::read(pipe_[0], &number, 1) == 1)
        emit received(number);
}
