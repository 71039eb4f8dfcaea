#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A screen reader's view of the desktop: the AT-SPI registry read through libatspi, the
// library Orca reads with. Objects are read over the accessibility bus from the program
// that shows them; events arrive through the event loop the test runs (Qt's GLib event
// dispatcher serves libatspi's bus connection).
namespace screenreader {

// One object of a program's tree as a screen reader announces it.
struct Node {
    QString role; // AT-SPI's role name: "frame", "push button", "label", ...
    QString name;
    int depth = 0;
};

// One event heard on the bus, with its source as it read at that moment.
struct Event {
    QString type; // "object:property-change:accessible-name", ...
    QString role;
    QString name;
    QString text; // the text inserted or removed, for object:text-changed events
};

class Desktop {
public:
    // Connects to the accessibility bus (started through the session bus) and listens for
    // the events a screen reader listens for. Null, with the reason, when there is no bus.
    static std::unique_ptr<Desktop> connect(QString* whyNot);
    ~Desktop();

    // The application of that name, as the registry lists it; false while it is not there.
    bool hasApplication(const QString& name) const;
    // The application's whole tree, depth first. Composite controls (lists, tables, combo
    // and spin boxes) are read as one, as a screen reader reads them until entered.
    QList<Node> read(const QString& application) const;
    // Runs the action of that name (AT-SPI's action interface) on the first object with the
    // role and name; false when there is no such object or action.
    bool act(const QString& application, const QString& role, const QString& name,
        const QString& action);
    // Whether the first object with the role and name is enabled (AT-SPI's sensitive state).
    bool isEnabled(const QString& application, const QString& role, const QString& name) const;

    const QList<Event>& events() const { return events_; }

private:
    Desktop() = default;
    struct Listener;
    std::unique_ptr<Listener> listener_;
    QList<Event> events_;
};

// "role \"name\"" in one line, line breaks shown as \n and \r.
QString describe(const QString& role, const QString& name);

} // namespace screenreader
