/*
 * Starts the converter with the watch and JSON flags put before the caller's arguments. Each
 * newline-terminated line of its standard output becomes one JSON object in events_, and standard
 * error is kept as raw bytes. pending_ carries a partial line from one read to the next. Output
 * comes in through the readyRead signals, and waitFor and terminate also drain it themselves, so
 * events are collected even when no signal was delivered. The destructor kills a process that
 * still runs.
 */
#include "WatchingProcess.h"

#include "support/WaitUntil.h"

#include <QJsonDocument>

#include <csignal>

WatchingProcess::WatchingProcess(const ConvertCommand& command, const QStringList& arguments)
    : process_(command.start(QStringList{"--watch", "--json"} + arguments))
{
    // process_ is the context object, so these lambdas are disconnected when the QProcess is
    // destroyed together with this object.
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
        [this] { readEvents(); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardError, process_.get(),
        [this] { error_ += process_->readAllStandardError(); });
}

WatchingProcess::~WatchingProcess()
{
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(eventLimitMs);
    }
}

void WatchingProcess::readEvents()
{
    pending_ += process_->readAllStandardOutput();
    // Only complete lines are parsed. For example, pending "{"event":"a"}\n{"ev" gives one event
    // and keeps "{"ev" for the next read. A line that is not a JSON object is stored as an empty
    // object, because fromJson returns a null document.
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        events_.append(QJsonDocument::fromJson(pending_.left(end)).object());
        pending_.remove(0, end + 1);
    }
}

int WatchingProcess::count(const QString& event, const QString& source) const
{
    // An empty source matches any source; otherwise both the event name and the source must be
    // equal.
    return int(std::count_if(events_.cbegin(), events_.cend(), [&](const QJsonObject& object) {
        return object.value("event") == event
            && (source.isEmpty() || object.value("source") == source);
    }));
}

bool WatchingProcess::waitFor(const QString& event, const QString& source, int count)
{
    // The predicate also stops when the process ends, so the count is checked again to return
    // false in that case as well as on a timeout.
    return waitUntil(
               [&] {
                   readEvents();
                   return this->count(event, source) >= count
                       || process_->state() == QProcess::NotRunning;
               },
               eventLimitMs)
        && this->count(event, source) >= count;
}

QString WatchingProcess::eventsText() const
{
    QString text;
    for (const QJsonObject& event : events_)
        text += QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)) + u'\n';
    return text + QString::fromUtf8(error_);
}

int WatchingProcess::terminate()
{
    // An already ended process gives its exit code without any signal being sent.
    if (process_->state() == QProcess::NotRunning)
        return process_->exitCode();
    ::kill(pid_t(process_->processId()), SIGTERM);
    if (!waitUntil([&] { return process_->state() == QProcess::NotRunning; }, eventLimitMs))
        return -1;
    // After the exit, output still buffered is read so that events and error text written just
    // before the end are kept.
    readEvents();
    error_ += process_->readAllStandardError();
    // A crash after the signal (CrashExit) gives -1, the same as a process that did not end.
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}
