// Pictures of the program's windows as the user sees them, for comparing the look before and
// after a change of the style code: every window is drawn on the offscreen platform with
// QWidget::grab() into a PNG, and two folders of such pictures are compared pixel by pixel.
//
//   build/bench/window_shots FOLDER [POINTS]    writes main-empty.png, main-filled.png, ...
//                                               in the locale's language (LANGUAGE=de ...),
//                                               at the font size given in points
//   build/bench/window_shots --compare A B      per picture: the pixels that differ, and the
//                                               largest difference of one colour channel;
//                                               writes <B>/<name>.diff.png where they differ
// The exit status of --compare is 0 when every picture is the same, 1 otherwise. The pictures
// are drawn on the offscreen platform unless QT_QPA_PLATFORM names another (xcb under
// xvfb-run, say).
#include "RunDialogs.h"

#include "platform/JsonSettingsStore.h"
#include "platform/Translations.h"
#include "ui/AboutDialog.h"
#include "ui/LookAndFeel.h"
#include "ui/MediaGrid.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

bool save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().toImage().save(folder + u'/' + name + QStringLiteral(".png"));
    if (!saved)
        std::fprintf(stderr, "window_shots: could not write %s\n", qPrintable(name));
    return saved;
}

int takeShots(const QString& folder)
{
    QDir().mkpath(folder);
    QTemporaryDir configHome;
    bench::RunDialogs dialogs;
    JsonSettingsStore store(configHome.filePath(QStringLiteral("settings.json")));
    ProgramWindows windows(
        MainWindowContext{QStringLiteral(PELLORA_PROGRAM_DIR "/"), &dialogs, &store});
    MainWindow& window = windows.main();
    window.findChild<QLineEdit*>(QStringLiteral("edTarget"))
        ->setText(QStringLiteral("/home/ann/Videos"));
    bool saved = save(window, folder, QStringLiteral("main-empty"));

    // A list with rows, a selection, and runs' bars part way, as during a conversion.
    auto* list = window.findChild<MediaGrid*>(QStringLiteral("sgMedia"));
    list->writeMediaRow({QStringLiteral("/home/ann/Videos/holiday.mkv"), 1048576, true, true, 90});
    list->writeMediaRow({QStringLiteral("/home/ann/Music/song.wav"), 52428, false, true, 3});
    list->selectListRow(2);
    window.findChild<QProgressBar*>(QStringLiteral("prgCur"))->setValue(42);
    window.findChild<QProgressBar*>(QStringLiteral("prgFul"))->setValue(71);
    window.findChild<QPushButton*>(QStringLiteral("btnStart"))->setEnabled(false);
    window.findChild<QPushButton*>(QStringLiteral("btnStop"))->setEnabled(true);
    saved = save(window, folder, QStringLiteral("main-filled")) && saved;

    saved = save(windows.advancedVideo(), folder, QStringLiteral("advanced-video")) && saved;
    saved = save(windows.advancedAudio(), folder, QStringLiteral("advanced-audio")) && saved;
    AboutDialog about(&window);
    saved = save(about, folder, QStringLiteral("about")) && saved;
    return saved ? 0 : 1;
}

int compare(const QString& before, const QString& after)
{
    const QStringList names
        = QDir(before).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    bool same = !names.isEmpty();
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".diff.png")))
            continue;
        const QImage a = QImage(before + u'/' + name).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(after + u'/' + name).convertToFormat(QImage::Format_ARGB32);
        if (a.size() != b.size()) {
            std::printf("%-20s sizes differ: %dx%d against %dx%d\n", qPrintable(name), a.width(),
                a.height(), b.width(), b.height());
            same = false;
            continue;
        }
        QImage marks(a.size(), QImage::Format_ARGB32);
        marks.fill(Qt::white);
        int differing = 0;
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                if (p == q)
                    continue;
                ++differing;
                const int delta
                    = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                largest = std::max(largest, delta);
                marks.setPixel(x, y, qRgb(255, 255 - delta, 255 - delta));
            }
        }
        std::printf("%-20s %dx%d: %d pixels differ, largest channel difference %d\n",
            qPrintable(name), a.width(), a.height(), differing, largest);
        if (differing > 0) {
            same = false;
            marks.save(after + u'/'
                + QString(name).replace(QLatin1String(".png"), QLatin1String(".diff.png")));
        }
    }
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--compare"))
        return compare(arguments[2], arguments[3]);
    if (arguments.size() != 2 && arguments.size() != 3) {
        std::fprintf(
            stderr, "usage: window_shots FOLDER [POINTS] | window_shots --compare BEFORE AFTER\n");
        return 2;
    }
    if (arguments.size() == 3) {
        QFont font = QApplication::font();
        font.setPointSize(arguments[2].toInt());
        QApplication::setFont(font);
    }
    applyLookAndFeel(application);
    const Translations translations(application);
    return takeShots(arguments[1]);
}
