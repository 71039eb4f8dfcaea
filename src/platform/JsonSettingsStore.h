#pragma once

#include "platform/SettingsStore.h"

#include <QtGlobal>

// The settings tree kept in one JSON file. Each key is a JSON object, each value a member:
// a string value is a JSON string, an integer value a JSON integer in the signed 32-bit
// range. Members the program does not know are kept on every save.
//
// Every write rewrites the whole file through QSaveFile, so the file on disk is always
// either the old or the new complete document, never half-written or empty. A file that
// cannot be parsed as the tree (not JSON, or a key that is not an object) is renamed to
// "<file>.bad" before anything can overwrite it, reported once through
// takeStorageProblem(), and treated as empty, so that the program starts with defaults.
//
// A store opened as ReadOnly (the terminal program, which must never change what the window
// keeps) leaves a damaged file where it is and only reports it; its keys refuse writes.
//
// A key object holds the tree as it was when the key was opened; keys are opened one at a
// time (one load or save after the other), as the program does.
class JsonSettingsStore final : public SettingsStore {
public:
    // The program writes a few hundred bytes (at most some tens of kilobytes with a very
    // long target folder). A bigger file was not written by us; reading and rewriting it on
    // every start and save would only cost memory and time, so it is set aside like a
    // damaged file, and writes that would make the file bigger are refused.
    static constexpr qint64 maxFileBytes = 4 * 1024 * 1024;

    enum class Mode { ReadWrite, ReadOnly };

    explicit JsonSettingsStore(QString filePath, Mode mode = Mode::ReadWrite);

    // ${XDG_CONFIG_HOME:-$HOME/.config}/pellora/settings.json, from the environment as it
    // is at the moment of the call.
    static QString userFilePath();

    const QString& filePath() const { return filePath_; }

    std::unique_ptr<SettingsKey> openKey(const QString& keyPath, KeyAccess access) override;
    QString takeStorageProblem() override;

private:
    // Sets a damaged file aside; true when it is out of the way.
    bool setAsideDamagedFile(const QString& reason);

    QString filePath_;
    Mode mode_;
    QString pendingProblem_;
    bool damageReported_ = false;
};
