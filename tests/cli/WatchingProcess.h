#pragma once

#include "ConvertCommand.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>

#include <memory>

// pellora-convert --watch --json running as a real process, its events collected as they
// arrive. Waits are for events, with limits generous enough for a sanitizer build on busy
// cores. The process is killed if it still runs when the object goes.
class WatchingProcess {
public:
    static constexpr int eventLimitMs = 180000;

    WatchingProcess(const ConvertCommand& command, const QStringList& arguments);
    ~WatchingProcess();

    // Runs the event loop until `count` events of the kind (for the source, when given)
    // have come; false when the limit passed or the process ended first.
    bool waitFor(const QString& event, const QString& source = {}, int count = 1);
    int count(const QString& event, const QString& source = {}) const;
    const QList<QJsonObject>& events() const { return events_; }
    // Every event so far and the standard error, as text, for failure messages.
    QString eventsText() const;

    // Sends SIGTERM and waits for the end; the exit status, or -1 when it did not end.
    int terminate();
    QByteArray standardError() const { return error_; }

private:
    void readEvents();

    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
    QByteArray error_;
    QList<QJsonObject> events_;
};
