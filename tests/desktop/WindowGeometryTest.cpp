// The main window's place and size, kept in the settings file between starts; a stored
// place that would show nothing of the window on the screens there are is not used.
#include "support/MediaFixtures.h"
#include "support/WindowsOverSettings.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary settings file. The program directory path ends in a slash.
class WindowGeometry : public ::testing::Test {
protected:
    QTemporaryDir settingsDir;
    // Declared after `settingsDir`, so it is initialised once that directory exists.
    const QString settingsFile = settingsDir.filePath(QStringLiteral("settings.json"));
    const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");

    // Rewrites the whole file, holding only `WindowGeometry` under
    // Software/Pellora/MediaConverter.
    void storeGeometry(const QString& text)
    {
        const QJsonObject main{{"WindowGeometry", text}};
        const QJsonObject tree{
            {"Software", QJsonObject{{"Pellora", QJsonObject{{"MediaConverter", main}}}}}};
        ASSERT_TRUE(fixtures::writeFile(settingsFile, QJsonDocument(tree).toJson()));
    }
    // A missing key gives an empty string, through an undefined JSON value.
    QString storedGeometry()
    {
        QFile file(settingsFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(
            file.readAll())["Software"]["Pellora"]["MediaConverter"]["WindowGeometry"]
            .toString();
    }
    // Where a first start puts the window: its own size, in the middle of the screen.
    QRect firstStartPlace()
    {
        // A fresh, empty folder means no stored geometry, so the window takes its first-start
        // place.
        QTemporaryDir other;
        WindowsOverSettings windows(programDir, other.filePath(QStringLiteral("settings.json")));
        return QRect(windows.window().pos(), windows.window().size());
    }
};

TEST_F(WindowGeometry, TheWindowComesBackWhereItWasLeft)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(available.topLeft() + QPoint(5, 8), QSize(790, 570));
    {
        WindowsOverSettings windows(programDir, settingsFile);
        // With an empty settings file the first start matches the default place.
        EXPECT_EQ(QRect(windows.window().pos(), windows.window().size()), firstStartPlace());
        windows.window().move(place.topLeft());
        windows.window().resize(place.size());
    }
    // The block's closing brace destroyed the windows, and the geometry was stored as
    // "x,y,width,height". With the available area at 0,0 that is "5,8,790,570".
    EXPECT_EQ(storedGeometry(), QStringLiteral("%1,%2,790,570").arg(place.x()).arg(place.y()));

    WindowsOverSettings windows(programDir, settingsFile);
    EXPECT_EQ(windows.window().pos(), place.topLeft());
    EXPECT_EQ(windows.window().size(), place.size());
    EXPECT_TRUE(windows.dialogs.messages.isEmpty());
}

TEST_F(WindowGeometry, APlaceThatShowsNothingOfTheWindowOrIsNoPlaceIsNotUsed)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect expectedDefault = firstStartPlace();
    const struct {
        QString stored;
        bool used;
    } cases[] = {
        {QStringLiteral("%1,%2,792,566").arg(screen.left() - 300).arg(screen.top() + 20), true},
        {QStringLiteral("%1,%2,792,566").arg(screen.right() + 1).arg(screen.top()), false},
        {QStringLiteral("%1,%2,792,566").arg(screen.left()).arg(screen.bottom() + 1), false},
        {QStringLiteral("-5000,-5000,792,566"), false},
        {QStringLiteral("2000000,0,792,566"), false},
        {QStringLiteral("10,10,0,566"), false},
        {QStringLiteral("10,10,792"), false},
        {QStringLiteral("10,10,792,566,1"), false},
        {QStringLiteral("ten,10,792,566"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        storeGeometry(c.stored);
        WindowsOverSettings windows(programDir, settingsFile);
        const QRect place(windows.window().pos(), windows.window().size());
        if (c.used)
            EXPECT_EQ(QStringLiteral("%1,%2,%3,%4")
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height()),
                c.stored);
        else
            EXPECT_EQ(place, expectedDefault) << c.stored.toStdString();
        // A stored place that is not used brings no message box.
        EXPECT_TRUE(windows.dialogs.messages.isEmpty()) << c.stored.toStdString();
    }
}

} // namespace
