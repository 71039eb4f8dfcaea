/*
 * Runs pellora-convert from parsed options to exit status. runRequest first loads the catalogue,
 * and may stop there to print its tree. Otherwise it reads the window's stored choices without
 * writing them and builds a BatchPlan step by step: encoder options, stream keeping, extension,
 * job count and target folder. It then hands the plan to one of three ends: watching folders,
 * printing shell commands, or a ConvertRun over the collected inputs. A UsageError ends with the
 * usage status, and a StartError ends with the some-failed status.
 */
#include "cli/ConvertProgram.h"

#include "cli/CatalogueTree.h"
#include "cli/CliText.h"
#include "cli/CommandList.h"
#include "cli/ConvertOptions.h"
#include "cli/ConvertRun.h"
#include "cli/InputFiles.h"
#include "cli/OutputChoice.h"
#include "cli/StoredChoices.h"
#include "cli/TextOut.h"
#include "cli/UsageError.h"
#include "cli/WatchRun.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "platform/DefaultTargetFolder.h"
#include "platform/JsonSettingsStore.h"
#include "platform/LibavMediaProber.h"
#include "platform/StreamKeepingChoice.h"
#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Upper bound for --jobs; 0 and 257 are both refused.
constexpr int maxJobs = 256;

void loadCatalogue(PresetCatalogue& catalogue, const QString& path)
{
    // Checked before loading, so a missing or unreadable file gets its own message, distinct from
    // malformed XML.
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        throw StartError{
            CliText::tr("The catalogue \"%1\" is missing or cannot be read.").arg(path)};
    if (!catalogue.load(path))
        throw StartError{
            CliText::tr("The catalogue \"%1\" is damaged: it is not well-formed XML.").arg(path)};
    // A well-formed catalogue with no formats is reported as damaged too, since nothing could be
    // chosen from it.
    if (formatNames(catalogue).isEmpty())
        throw StartError{
            CliText::tr("The catalogue \"%1\" is damaged: it holds no formats.").arg(path)};
}

int chooseJobs(const ConvertRequest& request)
{
    // Without --jobs, one job per core the system reports, and never fewer than 1.
    if (!request.jobs)
        return std::max(QThread::idealThreadCount(), 1);
    bool isNumber = false;
    const int jobs = request.jobs->toInt(&isNumber);
    // "abc", "0" and "300" are all refused as usage errors.
    if (!isNumber || jobs < 1 || jobs > maxJobs)
        throw UsageError{CliText::tr("--jobs \"%1\" is not a number from 1 to %2.")
                             .arg(*request.jobs)
                             .arg(maxJobs)};
    return jobs;
}

// The existing, writable target folder as an absolute path ending with '/'; made when
// missing, as the window does.
QString prepareTargetFolder(const ConvertRequest& request, const StoredChoices& stored)
{
    // Precedence is --target, then the stored window folder, then the default folder.
    // trimTargetFolder applies to whichever one wins, and an empty result is a usage error.
    const QString folder = trimTargetFolder(
        request.targetDir.value_or(stored.targetDir.value_or(defaultTargetFolder())));
    if (folder.isEmpty())
        throw UsageError{CliText::tr("No target folder is set: give one with --target.")};
    // A relative folder is resolved against the current directory and cleaned, so "out/../clips"
    // becomes "<cwd>/clips".
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // mkpath also makes any missing parent folders.
    if (!QFileInfo(absolute).isDir() && !QDir().mkpath(absolute))
        throw StartError{CliText::tr("The target folder \"%1\" cannot be made.").arg(absolute)};
    // Both write and search permission are needed to create files inside the folder; errno's text
    // goes into the message.
    if (::access(pathBytes(absolute).constData(), W_OK | X_OK) != 0)
        throw StartError{CliText::tr("The target folder \"%1\" cannot be written: %2.")
                             .arg(absolute, QString::fromLocal8Bit(std::strerror(errno)))};
    // Root stays "/" rather than "//"; "/home/u/clips" becomes "/home/u/clips/".
    return absolute == u'/' ? absolute : absolute + u'/';
}

// --streams, else the window's check box, which is on until the user turns it off.
bool chooseKeepStreams(const ConvertRequest& request, const StoredChoices& stored)
{
    // Matched case-insensitively, so "ALL" counts as all.
    if (!request.streams)
        return stored.keepStreams.value_or(true);
    const QString streams = request.streams->toLower();
    if (streams != u"all" && streams != u"first")
        throw UsageError{
            QStringLiteral("--streams \"%1\" is neither all nor first.").arg(*request.streams)};
    return streams == u"all";
}

ConvertRun::Display chooseDisplay(const ConvertRequest& request)
{
    // --json wins over --quiet. Live output is chosen only when standard error is a terminal;
    // redirected to a file, it falls back to Lines.
    if (request.json)
        return ConvertRun::Display::Json;
    if (request.quiet)
        return ConvertRun::Display::Quiet;
    return ::isatty(STDERR_FILENO) ? ConvertRun::Display::Live : ConvertRun::Display::Lines;
}

int runRequest(const ConvertRequest& request, const QString& programDir)
{
    PresetCatalogue catalogue;
    const QString cataloguePath
        = request.catalogue.value_or(programDir + QStringLiteral("presets.xml"));
    loadCatalogue(catalogue, cataloguePath);
    // Returns before the settings are read or a target folder is made, so listing needs neither
    // inputs nor a writable folder.
    if (request.listPresets) {
        writeStdout(catalogueTree(catalogue));
        return ExitStatus::converted;
    }

    // Opened read-only, so the CLI never changes the window's settings. Problems reading them are
    // reported but do not stop the run.
    JsonSettingsStore store(JsonSettingsStore::userFilePath(), JsonSettingsStore::Mode::ReadOnly);
    QStringList problems;
    const StoredChoices stored = readStoredChoices(store, problems);
    for (const QString& problem : problems)
        reportLine(problem);

    const OutputChoice output = chooseOutput(catalogue, request, stored);
    BatchPlan plan;
    plan.programDir = programDir;
    plan.options = buildEncoderArguments(catalogue, output.settings);
    plan.keepStreams = streamKeeping(chooseKeepStreams(request, stored),
        containerTableBeside(cataloguePath), catalogue, output.settings);
    plan.extension = output.extension;
    plan.simultaneous = chooseJobs(request);
    // Runs before every branch, so the folder is created even for --watch and --print-commands.
    plan.targetDir = prepareTargetFolder(request, stored);

    // One prober serves both watching and input collection.
    const LibavMediaProber prober;
    if (request.watch)
        return runWatch(request, plan, prober);
    const InputFiles inputs = collectInputs(request.inputs, request.recursive, prober);
    plan.jobs = inputs.jobs;
    // The full source list lets buildCommandList refuse targets that could overwrite any listed
    // source.
    for (const BatchJob& job : plan.jobs)
        plan.listedSources.append(job.source);

    if (request.printCommands) {
        const QString encoder = linkedEncoder(programDir);
        if (encoder.isEmpty())
            throw StartError{CliText::tr(
                "The encoder \"%1\" is missing or leads to no program that can be run: no "
                "commands are printed.")
                                 .arg(programDir + QString::fromUtf16(encoderFileName))};
        const CommandList commands = buildCommandList(plan, encoder, request.nulSeparated);
        writeStdout(commands.text);
        // Inputs refused while collecting and commands refused while printing both count toward
        // the some-failed status.
        return inputs.refused + commands.refused > 0 ? ExitStatus::someFailed
                                                     : ExitStatus::converted;
    }
    return ConvertRun::run(plan, chooseDisplay(request), inputs.refused);
}

} // namespace

int runConvertProgram(const QStringList& arguments, const QString& programDir)
{
    // Only these two error types are turned into statuses; anything else thrown propagates out of
    // this function.
    try {
        return runRequest(parseConvertOptions(arguments), programDir);
    } catch (const UsageError& error) {
        reportLine(error.text);
        return ExitStatus::usage;
    } catch (const StartError& error) {
        reportLine(error.text);
        return ExitStatus::someFailed;
    }
}
