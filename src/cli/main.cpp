// pellora-convert: the converter without a window, on the window's engine and presets.
#include "PelloraVersion.h"
#include "cli/ConvertProgram.h"
#include "platform/Translations.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A closed output pipe must not end the program while encoders run.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pellora-convert"));
    QCoreApplication::setApplicationVersion(QLatin1String(pelloraVersion));
    const Translations translations(app);
    return runConvertProgram(
        QCoreApplication::arguments(), QCoreApplication::applicationDirPath() + u'/');
}
