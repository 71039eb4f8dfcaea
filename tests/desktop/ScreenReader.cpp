/*
 * Wraps libatspi so a test can look at the desktop the way a screen reader does. `connect` starts
 * libatspi and registers one event listener for four event types; each heard event is copied into
 * a list that the `Desktop` owns. Each lookup starts again from the registry's desktop, picks the
 * first application child with the given name and walks its tree depth first. Objects are held in
 * `AccessiblePtr`, which releases the reference the caller was given. On destruction the listener
 * goes before `atspi_exit`.
 */
#include "desktop/ScreenReader.h"

// libatspi's headers first: GLib names a member "signals", which Qt defines as a word.
#include <atspi/atspi.h>

#include <functional>

namespace screenreader {

namespace {

// The events Orca follows for what a window shows: names, texts and states as they change,
// and windows as they open.
const char* const listenedEvents[] = {
    "object:property-change:accessible-name",
    "object:text-changed",
    "object:state-changed",
    "window:create",
};

// Deleter for `AccessiblePtr`. The getters used here hand the caller a reference of its own, and
// `g_object_unref` drops it.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AccessiblePtr = std::unique_ptr<AtspiAccessible, GObjectUnref>;

// libatspi returns strings the caller must free. The text is copied into a `QString` before
// `g_free` runs.
QString takeString(gchar* text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

// Empty for a null object. Lookup errors are not reported, because no `GError` is passed.
QString roleOf(AtspiAccessible* object)
{
    return object ? takeString(atspi_accessible_get_role_name(object, nullptr)) : QString();
}

QString nameOf(AtspiAccessible* object)
{
    return object ? takeString(atspi_accessible_get_name(object, nullptr)) : QString();
}

// Role names of composite controls whose children `walk` does not enter.
bool readAsOne(const QString& role)
{
    return role == QLatin1String("combo box") || role == QLatin1String("spin button")
        || role == QLatin1String("table") || role == QLatin1String("list")
        || role == QLatin1String("tree table");
}

// Calls visit for the object and its descendants, depth first, until visit returns false.
bool walk(AtspiAccessible* object, int depth,
    const std::function<bool(AtspiAccessible*, const Node&)>& visit)
{
    const Node node{roleOf(object), nameOf(object), depth};
    if (!visit(object, node))
        return false;
    // The control itself is still visited, but none of its children are. A list of 50 items gives
    // a single node.
    if (readAsOne(node.role))
        return true;
    const int count = atspi_accessible_get_child_count(object, nullptr);
    for (int index = 0; index < count; ++index) {
        // Each child's reference is released at the end of its loop pass. A null child is skipped,
        // and the loop goes on to the next index.
        const AccessiblePtr child(atspi_accessible_get_child_at_index(object, index, nullptr));
        if (child && !walk(child.get(), depth + 1, visit))
            return false;
    }
    return true;
}

// The registry desktop's children are the applications. The first one whose name matches is
// returned, and ownership of its reference moves to the caller.
AccessiblePtr findApplication(const QString& name)
{
    const AccessiblePtr desktop(atspi_get_desktop(0));
    if (!desktop)
        return {};
    const int count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int index = 0; index < count; ++index) {
        AccessiblePtr application(
            atspi_accessible_get_child_at_index(desktop.get(), index, nullptr));
        if (application && nameOf(application.get()) == name)
            return application;
    }
    return {};
}

// Returns the first match in depth-first order. Objects inside composite controls are never
// matched, because `walk` does not reach them.
AccessiblePtr findObject(const QString& application, const QString& role, const QString& name)
{
    const AccessiblePtr root = findApplication(application);
    AccessiblePtr found;
    if (root) {
        walk(root.get(), 0, [&](AtspiAccessible* object, const Node& node) {
            if (node.role != role || node.name != name)
                return true;
            // `walk` releases the child's reference once the visitor returns, so `found` takes a
            // reference of its own.
            found.reset(static_cast<AtspiAccessible*>(g_object_ref(object)));
            return false;
        });
    }
    return found;
}

} // namespace

// Writes into the `Desktop`'s event list through a reference, so that list must outlive the
// listener.
struct Desktop::Listener {
    explicit Listener(QList<Event>& events)
        : events(events)
    {
    }
    ~Listener()
    {
        // Null when the listener was never created. There is nothing to deregister then.
        if (!listener)
            return;
        for (const char* type : listenedEvents)
            atspi_event_listener_deregister(listener, type, nullptr);
        g_object_unref(listener);
    }

    // Called by libatspi with the `Listener` as `data`. The source's role and name are read at
    // delivery time, then the event is freed here.
    static void heard(AtspiEvent* event, void* data)
    {
        auto* self = static_cast<Listener*>(data);
        Event heard{
            QString::fromUtf8(event->type), roleOf(event->source), nameOf(event->source), {}};
        // Only events carrying a string, such as text-changed, fill the text field. Other events
        // leave it empty.
        if (G_VALUE_HOLDS_STRING(&event->any_data))
            heard.text = QString::fromUtf8(g_value_get_string(&event->any_data));
        self->events.append(heard);
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    QList<Event>& events;
    AtspiEventListener* listener = nullptr;
};

std::unique_ptr<Desktop> Desktop::connect(QString* whyNot)
{
    // In libatspi, `atspi_init` returns 0 when it starts, 1 when it was already started, and more
    // than that on failure.
    if (atspi_init() > 1) {
        *whyNot = QStringLiteral("the accessibility bus could not be reached");
        return {};
    }
    std::unique_ptr<Desktop> desktop(new Desktop);
    desktop->listener_ = std::make_unique<Listener>(desktop->events_);
    // The `Listener` sits in its own heap block, so the pointer given as user data stays valid for
    // the life of the `Desktop`.
    desktop->listener_->listener
        = atspi_event_listener_new(&Listener::heard, desktop->listener_.get(), nullptr);
    for (const char* type : listenedEvents) {
        GError* error = nullptr;
        // A failed registration returns null. The partly built `Desktop` is then destroyed through
        // its destructor.
        if (!atspi_event_listener_register(desktop->listener_->listener, type, &error)) {
            *whyNot
                = QStringLiteral("no listening for %1: %2")
                      .arg(QLatin1String(type), QString::fromUtf8(error ? error->message : "?"));
            // The message is copied into `whyNot` before the error is cleared. A null error is
            // reported as "?".
            g_clear_error(&error);
            return {};
        }
    }
    return desktop;
}

// The listener goes first; then libatspi's connection and caches, while the event loop that
// served them still exists.
Desktop::~Desktop()
{
    // The reset is explicit because member order alone would destroy `events_`, which the listener
    // writes to, before `listener_`.
    listener_.reset();
    atspi_exit();
}

bool Desktop::hasApplication(const QString& name) const
{
    return findApplication(name) != nullptr;
}

QList<Node> Desktop::read(const QString& application) const
{
    QList<Node> nodes;
    if (const AccessiblePtr root = findApplication(application)) {
        walk(root.get(), 0, [&](AtspiAccessible*, const Node& node) {
            nodes.append(node);
            return true;
        });
    }
    return nodes;
}

bool Desktop::act(
    const QString& application, const QString& role, const QString& name, const QString& action)
{
    const AccessiblePtr object = findObject(application, role, name);
    if (!object)
        return false;
    AtspiAction* actions = atspi_accessible_get_action_iface(object.get());
    if (!actions)
        return false;
    bool done = false;
    const int count = atspi_action_get_n_actions(actions, nullptr);
    // The first index whose name matches and whose action succeeds ends the loop. A matching
    // action that fails lets later indexes be tried.
    for (int index = 0; index < count && !done; ++index) {
        if (takeString(atspi_action_get_action_name(actions, index, nullptr)) == action)
            done = atspi_action_do_action(actions, index, nullptr);
    }
    // The action interface is a reference of its own and is released whether or not an action ran.
    g_object_unref(actions);
    return done;
}

bool Desktop::isEnabled(const QString& application, const QString& role, const QString& name) const
{
    const AccessiblePtr object = findObject(application, role, name);
    if (!object)
        return false;
    AtspiStateSet* states = atspi_accessible_get_state_set(object.get());
    // A missing state set counts as not enabled.
    const bool enabled = states && atspi_state_set_contains(states, ATSPI_STATE_SENSITIVE);
    if (states)
        g_object_unref(states);
    return enabled;
}

// Escapes line breaks so each printed object stays on one line. Role "label" with name "a\nb"
// gives: label "a\nb", with the backslash and n written out as text.
QString describe(const QString& role, const QString& name)
{
    QString shown = name;
    shown.replace(u'\n', QLatin1String("\\n")).replace(u'\r', QLatin1String("\\r"));
    return QStringLiteral("%1 \"%2\"").arg(role, shown);
}

} // namespace screenreader
