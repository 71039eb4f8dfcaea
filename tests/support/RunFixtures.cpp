#include "support/RunFixtures.h"

#include "platform/LibavMediaProber.h"
#include "support/WaitUntil.h"
#include "ui/MediaGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace runs {

void chooseFormat(MainWindow& window, const QString& formatName)
{
    QComboBox* formats = MainWindowControls(window).cbFormat;
    activate(formats, formats->findText(formatName));
}

void addFiles(MainWindowHarness& harness, const QStringList& paths)
{
    harness.dialogs.filesToOpen = paths;
    harness.controls().btnAdd->click();
}

bool startAndWait(MainWindow& window, int timeoutMilliseconds)
{
    QPushButton* start = MainWindowControls(window).btnStart;
    if (!start->isEnabled())
        return false;
    start->click();
    return waitUntil([&] { return !window.isConverting(); }, timeoutMilliseconds);
}

QStringList listedFiles(MainWindow& window)
{
    const MediaGrid* list = MainWindowControls(window).sgMedia;
    QStringList files;
    for (int row = 1; row <= list->lastRow(); ++row) {
        const QString path = list->cell(MediaGrid::FileName, row);
        if (!path.isEmpty())
            files << path;
    }
    return files;
}

QStringList streamKinds(const QString& path)
{
    const auto streams = LibavMediaProber().inspect(path, {});
    bool video = false;
    bool audio = false;
    for (const StreamInfo& stream : streams.value_or(std::vector<StreamInfo>{})) {
        video = video || stream.kind == StreamKind::Video;
        audio = audio || stream.kind == StreamKind::Audio;
    }
    QStringList kinds;
    if (video)
        kinds << "video";
    if (audio)
        kinds << "audio";
    return kinds;
}

QString logText(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    if (!bytes.startsWith("\xff\xfe"))
        return {};
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QList<qint64> processIdsMentioning(const QString& text)
{
    QList<qint64> ids;
    const QByteArray needle = text.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (isProcess && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            ids << id;
    }
    return ids;
}

char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The state follows the command name, which is in parentheses and may hold blanks.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line[close + 2] : 0;
}

int processesMentioning(const QString& text)
{
    return int(processIdsMentioning(text).size());
}

} // namespace runs
