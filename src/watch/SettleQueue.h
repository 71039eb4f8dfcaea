#pragma once

#include "watch/FileStamp.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>

// Files that must stay still for a while before they are taken: a file is settled when its
// size and modification time are the same at the end of the settle time as when it was
// added (or last seen to change). Adding a waiting file again starts its time anew; a file
// that goes is dropped. One timer serves all, set to the next file due.
class SettleQueue final : public QObject {
    Q_OBJECT
public:
    explicit SettleQueue(std::chrono::milliseconds settleTime);

    void add(const QString& path);
    void remove(const QString& path) { waiting_.remove(path); }
    bool contains(const QString& path) const { return waiting_.contains(path); }
    void clear();

signals:
    // The file has stood still for the settle time with this stamp.
    void settled(const QString& path, const FileStamp& stamp);

private:
    struct Waiting {
        FileStamp stamp;
        QDeadlineTimer due;
    };
    void checkDue();
    void scheduleNext();

    std::chrono::milliseconds settleTime_;
    QHash<QString, Waiting> waiting_;
    QTimer timer_;
};
