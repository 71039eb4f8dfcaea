#pragma once

#include "engine/EncoderCommandLine.h"
#include "media/SourceStreams.h"
#include "presets/ContainerTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Which of a source's streams a conversion keeps, and the encoder arguments that keep them:
// every video track, audio track, subtitle track, cover and font the target container
// holds (ContainerTable), with languages, titles and default marks, in place of the
// encoder's own choice of one stream of each kind.

// What a run needs to keep every stream: the target's container, and the reader that looks
// into each source when its job starts.
struct StreamKeeping {
    std::shared_ptr<const SourceStreamsReader> reader;
    ContainerCapabilities container;
    bool video = true; // the user outputs video (cbVideo)
    bool audio = true; // the user outputs audio (cbAudio)
};

struct StreamPlanSettings {
    bool video = true; // the user outputs video (a cover is no video and goes regardless)
    bool audio = true;
    // Where the files the encoder reads beside the source go (a cover to attach, a metadata
    // file): this path followed by a suffix, in the job's private folder. Empty when no file
    // can be written beside the command (printed commands): what needs one is left out.
    QString sideFilePrefix;
};

// A file the encoder reads: written before it starts, removed when it has ended.
struct SideFile {
    QString path;
    QByteArray content;
};

struct StreamPlan {
    QStringList inputArguments;  // further inputs, after "-i SOURCE"
    QStringList outputArguments; // after the catalogue's options, before the target
    QList<SideFile> sideFiles;
    // What the target does not get, one item a kind: "2 subtitle tracks (AVI holds none)".
    QStringList leftOut;
    // The items of leftOut that only a side file could have kept.
    QStringList leftOutForSideFiles;
};

StreamPlan planStreams(const SourceStreams& source, const ContainerCapabilities& container,
    const StreamPlanSettings& settings);

// "left out: ITEM, ITEM" for a plan that leaves something out; empty otherwise.
QString leftOutLine(const StreamPlan& plan);

// The encoder invocation of buildEncoderInvocation with the plan's streams: the plan's
// inputs follow the source, the catalogue's switches that drop a kind of stream ("-vn",
// "-an", "-sn") give way to the plan's maps, and the plan's arguments follow the options,
// so that they decide for the streams they name.
EncoderInvocation buildPlannedInvocation(const QString& programDir, const QString& source,
    const QString& target, const QString& options, const StreamPlan& plan);
