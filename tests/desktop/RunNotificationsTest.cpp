// What the desktop hears about a run, on the private session bus this test program runs on
// (dbus-run-session): a notification of how the run ended when the window is not the active
// window and none when it is, and the run's progress on the task bar entry. The listener is
// a connection of its own that owns the notification service's name, as a notification
// daemon does.
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"
#include "support/WidgetInput.h"

#include "ui/MediaGrid.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What `Notify` keeps from each call. The application name, replaces id, actions and timeout it
// receives are dropped.
struct Notification {
    QString icon;
    QString summary;
    QString body;
    QVariantMap hints;
};

// Plays the notification daemon and the task bar on a connection named "listener", apart from the
// default session connection. Its registrations and subscriptions therefore do not mix with the
// default connection's. The class info gives the D-Bus interface name that the exported slots are
// offered under.
class DesktopListener : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Owns the notification service's name when asked to.
    explicit DesktopListener(bool ownNotificationService)
        : bus_(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")))
    {
        EXPECT_TRUE(bus_.isConnected()) << "the test runs on a session bus of its own";
        if (ownNotificationService) {
            // The object is registered before the name is owned, so a caller that already sees the
            // name also finds `Notify` at the path.
            EXPECT_TRUE(bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                QDBusConnection::ExportAllSlots));
            // Owning the name makes this connection the notification service. Listeners built with
            // false leave the name unowned.
            EXPECT_TRUE(bus_.registerService(QStringLiteral("org.freedesktop.Notifications")));
        }
        // The empty service and path match an `Update` signal from any sender and any object path.
        EXPECT_TRUE(bus_.connect({}, {}, QStringLiteral("com.canonical.Unity.LauncherEntry"),
            QStringLiteral("Update"), this, SLOT(LauncherEntryUpdate(QString, QVariantMap))));
        // Subscribes to the probe that `everythingSentHasArrived` sends.
        EXPECT_TRUE(bus_.connect({}, {}, QStringLiteral("org.pellora.Test"),
            QStringLiteral("Probe"), this, SLOT(Probe())));
    }
    // The name is released and the named connection dropped, so a later listener can own the name
    // again.
    ~DesktopListener() override
    {
        bus_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    }

    // One entry for each `Notify` call, in the order the calls arrived.
    QList<Notification> notifications;
    // Parallel to `launcherUpdates`: index i in both comes from the same `Update` signal.
    QStringList launcherEntries;
    QList<QVariantMap> launcherUpdates;
    // Number of probe signals heard so far.
    int probes = 0;

    // Everything the program sent before this call has arrived once it returns true: the bus
    // keeps one sender's messages in order, and the probe is sent after them.
    bool everythingSentHasArrived()
    {
        // The count is taken before sending, so the wait ends only on a probe heard after this one
        // was sent.
        const int before = probes;
        // Sent on the default session connection, so the bus delivers it after whatever was sent
        // earlier on that connection.
        QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
            QStringLiteral("/probe"), QStringLiteral("org.pellora.Test"), QStringLiteral("Probe")));
        return waitUntil([&] { return probes > before; });
    }

public slots:
    // The returned id is the notification's position counted from 1 (first call 1, second 2), so
    // it is never zero.
    uint Notify(const QString&, uint, const QString& icon, const QString& summary,
        const QString& body, const QStringList&, const QVariantMap& hints, int)
    {
        notifications.append({icon, summary, body, hints});
        return static_cast<uint>(notifications.size());
    }
    void LauncherEntryUpdate(const QString& entry, const QVariantMap& properties)
    {
        launcherEntries << entry;
        launcherUpdates << properties;
    }
    void Probe() { ++probes; }

private:
    QDBusConnection bus_;
};

// Each test gets a fresh window with the AVI format chosen and the target folder set to a
// temporary directory, so converted files land there.
class RunNotifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        runs::chooseFormat(window(), "AVI (MPEG-4, MJPEG)");
        controls().edTarget->setText(targets.path());
    }
    MainWindow& window() { return harness.window(); }
    MainWindowControls controls() { return MainWindowControls(window()); }
    // Writes a one-second video under that name in the sources directory. `EXPECT_TRUE` is used
    // because the function returns a value.
    QString clip(const QString& name)
    {
        const QString path = sources.filePath(name);
        EXPECT_TRUE(fixtures::makeVideo(path, 1));
        return path;
    }
    // Shows a second window and takes activation from the main window. The last check makes sure
    // the "behind another window" cases really are behind.
    void makeOtherWindowActive()
    {
        otherWindow.setWindowTitle(QStringLiteral("another program"));
        ASSERT_TRUE(WidgetInput::showActive(&otherWindow));
        ASSERT_FALSE(window().isActiveWindow());
    }
    // Start must be enabled, which means files are in the list, before the run is started and
    // waited on.
    void start()
    {
        ASSERT_TRUE(controls().btnStart->isEnabled());
        ASSERT_TRUE(runs::startAndWait(window()));
    }

    MainWindowHarness harness;
    QTemporaryDir sources;
    QTemporaryDir targets;
    QWidget otherWindow;
};

// The three endings run in turn with one listener and one window. Notifications and report
// messages are cleared at the top of each case, and the list at its end.
TEST_F(RunNotifications, ARunEndingBehindAnotherWindowIsAnnouncedWithHowItEnded)
{
    enum class Ending { AllConverted, OneFails, Stopped };
    const struct {
        Ending ending;
        const char* summary;
        const char* body;
    } cases[] = {
        {Ending::AllConverted, "Conversion completed successfully", "2 files converted."},
        {Ending::OneFails, "Conversion finished with errors", "1 file converted."},
        {Ending::Stopped, "Conversion interrupted", "2 files converted."},
    };
    DesktopListener listener(true);
    makeOtherWindowActive();
    for (const auto& c : cases) {
        listener.notifications.clear();
        harness.dialogs.messages.clear();
        QStringList files{clip("first.mov"), clip("second.mov")};
        // A 60-second first file keeps the run busy long enough for the stop timer to catch it
        // converting.
        if (c.ending == Ending::Stopped) {
            files[0] = sources.filePath("long.mov");
            ASSERT_TRUE(fixtures::makeLongVideo(files[0], 60));
        }
        runs::addFiles(harness, files);
        if (c.ending == Ending::OneFails) {
            // The file is overwritten after it was added, so it enters the list but cannot be
            // converted. Only the first file counts as converted.
            ASSERT_TRUE(fixtures::writeFile(files[1], "no longer media"));
        }
        QTimer stopper;
        if (c.ending == Ending::Stopped) {
            // Polls every 20 ms. The `stopRequested` check keeps the timer from pressing Stop
            // again once a stop is already asked for.
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                if (controls().lblNow->text().endsWith("long.mov")
                    && !window().runState().stopRequested)
                    controls().btnStop->click();
            });
            stopper.start(20);
        }

        start();

        // Waits for the first notification. The probe then makes sure any second one would have
        // arrived, so the count check below means exactly one.
        ASSERT_TRUE(waitUntil([&] { return !listener.notifications.isEmpty(); })) << c.summary;
        ASSERT_TRUE(listener.everythingSentHasArrived());
        ASSERT_EQ(listener.notifications.size(), 1) << c.summary;
        const Notification& shown = listener.notifications[0];
        EXPECT_EQ(shown.summary, c.summary);
        EXPECT_EQ(shown.body, c.body);
        // The icon and the desktop-entry hint both carry the application id.
        EXPECT_EQ(shown.icon, PELLORA_APP_ID);
        EXPECT_EQ(shown.hints.value("desktop-entry").toString(), PELLORA_APP_ID);
        EXPECT_EQ(harness.dialogs.messages.size(), 1) << "the run's report box as ever";
        // Empties the list so the next case converts only its own two files.
        controls().btnClear->click();
    }
}

// The probe makes the empty list mean no notification was sent, rather than one not yet delivered.
// Launcher updates still have to be sent while the window is active.
TEST_F(RunNotifications, NothingIsSentWhileTheWindowIsActive)
{
    DesktopListener listener(true);
    runs::addFiles(harness, {clip("only.mov")});
    ASSERT_TRUE(WidgetInput::showActive(&window()));

    start();

    ASSERT_TRUE(listener.everythingSentHasArrived());
    EXPECT_TRUE(listener.notifications.isEmpty());
    EXPECT_EQ(controls().lblNow->text(), "Completed successfully.");
    EXPECT_FALSE(listener.launcherUpdates.isEmpty()) << "the task bar still followed the run";
}

TEST_F(RunNotifications, WithoutANotificationServiceTheRunEndsAsEver)
{
    DesktopListener listener(false);
    // On this private bus nothing else owns the name, so the program finds no notification
    // service.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.Notifications")));
    runs::addFiles(harness, {clip("only.mov")});
    makeOtherWindowActive();

    start();

    ASSERT_TRUE(listener.everythingSentHasArrived());
    ASSERT_EQ(harness.dialogs.messages.size(), 1);
    EXPECT_EQ(harness.dialogs.messages[0].caption, "Congratulations!!!");
}

// Every update but the last shows progress, never decreasing and at most 1. The last hides it. For
// example 0, 0.5, 1.0 and then a hidden one passes.
TEST_F(RunNotifications, TheTaskBarEntryShowsTheRunsProgressAndClearsItAtTheEnd)
{
    DesktopListener listener(false);
    runs::addFiles(harness, {clip("one.mov"), clip("two.mov")});

    start();

    ASSERT_TRUE(listener.everythingSentHasArrived());
    ASSERT_GE(listener.launcherUpdates.size(), 3) << "the start, some progress and the end";
    for (const QString& entry : listener.launcherEntries)
        EXPECT_EQ(entry, "application://" PELLORA_APP_ID ".desktop");
    // Starting at -1 lets the first update's progress pass the never-goes-back check, even when it
    // is 0.
    double last = -1;
    for (qsizetype i = 0; i + 1 < listener.launcherUpdates.size(); ++i) {
        const QVariantMap& update = listener.launcherUpdates[i];
        EXPECT_TRUE(update.value("progress-visible").toBool()) << i;
        const double progress = update.value("progress").toDouble();
        EXPECT_GE(progress, last) << "progress never goes back";
        EXPECT_LE(progress, 1.0);
        last = progress;
    }
    // At least one update before the end must have reported progress above zero.
    EXPECT_GT(last, 0.0);
    EXPECT_FALSE(listener.launcherUpdates.last().value("progress-visible").toBool());
}

} // namespace

#include "RunNotificationsTest.moc"
