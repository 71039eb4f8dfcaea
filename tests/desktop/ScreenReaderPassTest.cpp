// The window as a screen reader reads it: the real program on a virtual X display with its
// AT-SPI bridge on, read over the real accessibility bus (at-spi2-core's bus launcher and
// registry, started by this test program's session bus) through libatspi, as Orca reads it.
// A short conversion of a file named on the command line is started by pressing Start through
// AT-SPI's action interface, and the status line is followed through the bus's events. What
// was read is printed, one line an object or event.
#include "desktop/ScreenReader.h"
#include "support/MediaFixtures.h"
#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using screenreader::describe;

const QString application = QStringLiteral("pellora-media-converter");
const QString windowTitle = QStringLiteral("Pellora Media Converter");
const QString notStarted = QStringLiteral("Not started.");
const QString completed = QStringLiteral("Completed successfully.");
const QString reportCaption = QStringLiteral("Congratulations!!!");
const QString noPreview = QStringLiteral(
    "No preview available.\n\r\n\rDouble click on media file in list to show the preview.");
const QString nameChanged = QStringLiteral("object:property-change:accessible-name");

// Roles whose objects only hold others; a screen reader says nothing for them unnamed.
bool isContainer(const QString& role)
{
    return role == QLatin1String("application") || role == QLatin1String("filler")
        || role == QLatin1String("panel") || role == QLatin1String("scroll pane")
        || role == QLatin1String("viewport");
}

// The accessibility bus of this test program's own session: at-spi2-core's launcher keeps its
// socket under XDG_RUNTIME_DIR, which the session bus passes to the services it starts.
bool useRuntimeDir(const QString& folder)
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("UpdateActivationEnvironment"));
    call << QVariant::fromValue(
        QMap<QString, QString>{{QStringLiteral("XDG_RUNTIME_DIR"), folder}});
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// An X server of the test's own, on the first free display (Xvfb -displayfd).
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        server_.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1024x768x24")});
        if (server_.waitForStarted() && waitUntil([&] {
                return server_.canReadLine() || server_.state() == QProcess::NotRunning;
            })
            && server_.canReadLine())
            name_ = u':' + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    const QString& name() const { return name_; } // empty when the server did not start

private:
    QProcess server_;
    QString name_;
};

class ScreenReaderPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            << "no Xvfb: Qt's AT-SPI bridge needs an X display (./run test installs xvfb)";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!useRuntimeDir(home.filePath(QStringLiteral("runtime"))))
            GTEST_SKIP() << "no session bus: the test program runs under dbus-run-session";
        QString whyNot;
        desktop = screenreader::Desktop::connect(&whyNot);
        if (!desktop)
            GTEST_SKIP() << "no accessibility bus (at-spi2-core): " << whyNot.toStdString();
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            program.waitForFinished();
        }
    }

    // The program on the display, with its bridge on, a settings folder of its own that
    // sends converted files to out/, and the files on its command line.
    void startProgram(const QString& display, const QStringList& files)
    {
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config/pellora")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("out")));
        const QString settings = QStringLiteral(
            R"({"Software": {"Pellora": {"MediaConverter": {"TargetDir": "%1"}}}})")
                                     .arg(home.filePath(QStringLiteral("out")));
        ASSERT_TRUE(fixtures::writeFile(
            home.filePath(QStringLiteral("config/pellora/settings.json")), settings.toUtf8()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(PELLORA_PROGRAM_DIR "/pellora-media-converter"), files);
        ASSERT_TRUE(program.waitForStarted());
    }

    bool heard(const QString& name) const
    {
        const auto& events = desktop->events();
        return std::any_of(events.begin(), events.end(),
            [&](const screenreader::Event& event) { return event.name == name; });
    }

    QTemporaryDir home;
    std::unique_ptr<screenreader::Desktop> desktop;
    std::unique_ptr<VirtualDisplay> display; // outlives the program, which TearDown ends
    QProcess program;
};

TEST_F(ScreenReaderPass, ReadsTheWindowAndFollowsTheStatusThroughAConversion)
{
    const QString clip = home.filePath(QStringLiteral("clip.mkv"));
    // Long enough to convert that the reader, which names an event's source when the event
    // reaches it, still finds the status line saying "Converting" on a busy machine.
    ASSERT_TRUE(fixtures::makeLongVideo(clip, 10));
    display = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
    startProgram(display->name(), {clip});

    ASSERT_TRUE(waitUntil([&] { return desktop->hasApplication(application); }))
        << "the program never appeared on the accessibility bus";
    // Start is offered once the file named on the command line is in the list.
    ASSERT_TRUE(waitUntil([&] { return desktop->isEnabled(application, "push button", "Start"); }));

    const QList<screenreader::Node> tree = desktop->read(application);
    std::printf("read: the window as the bus gives it\n");
    for (const screenreader::Node& node : tree)
        std::printf("read: %s%s\n", QString(2 * node.depth, u' ').toUtf8().constData(),
            describe(node.role, node.name).toUtf8().constData());
    ASSERT_GE(tree.size(), 3);
    EXPECT_EQ(tree[0].role, "application");
    EXPECT_EQ(tree[0].name, application);
    EXPECT_EQ(tree[1].role, "frame");
    EXPECT_EQ(tree[1].name, windowTitle);
    QStringList labels;
    for (const screenreader::Node& node : tree) {
        EXPECT_TRUE(isContainer(node.role) || !node.name.trimmed().isEmpty())
            << "read without a name: " << node.role.toStdString() << " at depth " << node.depth;
        if (node.role == QLatin1String("label"))
            labels << node.name;
    }
    EXPECT_TRUE(labels.contains(notStarted)) << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains(noPreview)) << labels.join(" | ").toStdString();

    ASSERT_TRUE(desktop->act(application, "push button", "Start", "Press"));
    EXPECT_TRUE(waitUntil([&] { return heard(completed); }, 120000))
        << "the run's end was not announced";
    // The report box: read while it shows, then closed as a user of a screen reader closes it.
    EXPECT_TRUE(waitUntil([&] { return heard(reportCaption); }))
        << "the report box was not announced";
    EXPECT_TRUE(waitUntil([&] { return desktop->act(application, "push button", "OK", "Press"); }));

    std::printf(
        "read: the events while the conversion ran (state changes of unnamed parts left out)\n");
    for (const screenreader::Event& event : desktop->events()) {
        if (event.type.startsWith(QLatin1String("object:state-changed")) && event.name.isEmpty())
            continue;
        std::printf("read: %s from %s%s\n", event.type.toUtf8().constData(),
            describe(event.role, event.name).toUtf8().constData(),
            event.text.isEmpty() ? "" : (", text \"" + event.text + u'"').toUtf8().constData());
    }
    const auto& events = desktop->events();
    const auto converting
        = std::find_if(events.begin(), events.end(), [&](const screenreader::Event& event) {
              return event.type == nameChanged && event.role == QLatin1String("label")
                  && event.name == QStringLiteral("Converting: ") + clip;
          });
    EXPECT_NE(converting, events.end()) << "\"Converting: <file>\" was not announced";
    const auto done = std::find_if(converting, events.end(), [&](const screenreader::Event& event) {
        return event.type == nameChanged && event.role == QLatin1String("label")
            && event.name == completed;
    });
    EXPECT_NE(done, events.end())
        << "\"Completed successfully.\" was not announced after \"Converting\"";
    const bool reportShown = std::any_of(done, events.end(), [](const screenreader::Event& event) {
        return event.type == QLatin1String("object:state-changed:showing")
            && event.role == QLatin1String("alert") && event.name == reportCaption;
    });
    EXPECT_TRUE(reportShown) << "the report box was not announced";
}

} // namespace
