#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the user asked for on the command line, before anything is looked up. An option
// not given stays empty, so that the user's settings can supply it.
struct ConvertRequest {
    QStringList inputs;
    bool recursive = false;

    std::optional<QString> format;
    std::optional<QString> extension;
    std::optional<QString> videoCodec;
    std::optional<QString> videoQuality;
    std::optional<QString> audioCodec;
    std::optional<QString> audioQuality;
    bool noVideo = false;
    bool noAudio = false;
    bool copyVideo = false;
    bool copyAudio = false;

    // The user's own values (the Custom quality).
    std::optional<QString> videoBitrate;
    std::optional<QString> frameRate;
    std::optional<QString> frameSize;
    std::optional<QString> aspect;
    std::optional<QString> audioBitrate;
    std::optional<QString> sampleRate;
    std::optional<QString> channels;

    std::optional<QString> streams; // "all" or "first"
    std::optional<QString> targetDir;
    std::optional<QString> jobs;
    std::optional<QString> catalogue;

    bool listPresets = false;
    bool printCommands = false;
    bool nulSeparated = false;
    bool json = false;
    bool quiet = false;

    // --watch: the inputs are folders, watched until the program is stopped.
    bool watch = false;
    bool newOnly = false;
    std::optional<QString> settle;
    std::optional<QString> poll;
    std::optional<QString> then;
    std::optional<QString> moveFolder; // the folder of "--then move FOLDER"
};
