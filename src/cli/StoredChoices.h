#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

// A list choice as the window keeps it: by its name in the catalogue, and by its position for
// older versions. The name is empty when it is not stored or cannot be read as a string; the
// position is read only then, and is empty likewise.
struct StoredEntry {
    std::optional<QString> name;
    std::optional<int> position;

    // Where the choice stands in `entries`: by its name when one is stored (past the list's
    // end when the list no longer holds it), else by its position.
    std::optional<int> positionIn(const QStringList& entries) const;
};

// What the window last kept in the user's settings, as far as it decides a conversion.
// Each value is empty when it is not stored or cannot be read as its type.
struct StoredChoices {
    std::optional<QString> targetDir;
    std::optional<bool> outputVideo;
    std::optional<bool> outputAudio;
    std::optional<bool> copyVideo;
    std::optional<bool> copyAudio;
    std::optional<bool> keepStreams;
    StoredEntry format;
    std::optional<QString> extensionName;
    StoredEntry videoCodec;
    StoredEntry audioCodec;
    StoredEntry videoQuality;
    StoredEntry audioQuality;

    std::optional<int> frameSize;
    std::optional<int> frameRate;
    std::optional<int> aspect;
    std::optional<int> videoBitrate;
    std::optional<int> sampleRate;
    std::optional<int> channels;
    std::optional<int> audioBitrate;
};

// Reads the choices through keys opened for reading only. Every problem (a damaged file, a
// value of the wrong type) is added to `problems` as one line; the values it spoils stay
// empty, so that defaults stand in for them.
StoredChoices readStoredChoices(SettingsStore& store, QStringList& problems);
