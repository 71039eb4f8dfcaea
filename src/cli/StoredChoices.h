#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

// What the window last kept in the user's settings, as far as it decides a conversion.
// Each value is empty when it is not stored or cannot be read as its type.
struct StoredChoices {
    std::optional<QString> targetDir;
    std::optional<bool> outputVideo;
    std::optional<bool> outputAudio;
    std::optional<bool> copyVideo;
    std::optional<bool> copyAudio;
    std::optional<bool> keepStreams;
    std::optional<int> formatIndex;
    std::optional<int> videoCodecIndex;
    std::optional<int> audioCodecIndex;
    std::optional<int> videoQualityIndex;
    std::optional<int> audioQualityIndex;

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
