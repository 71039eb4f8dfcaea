#include "cli/StoredChoices.h"

#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <functional>

namespace {

using IntField = std::optional<int> StoredChoices::*;
using BoolField = std::optional<bool> StoredChoices::*;

// Runs `read` on one key; a problem of the store or of a value is noted, not raised.
void readKey(SettingsStore& store, const QString& keyPath, QStringList& problems,
    const std::function<void(SettingsKey&)>& read)
{
    const std::unique_ptr<SettingsKey> key = store.openKey(keyPath, KeyAccess::Read);
    if (const QString problem = store.takeStorageProblem(); !problem.isEmpty())
        problems.append(problem);
    if (key)
        read(*key);
}

template <typename Value, typename Read>
void readValue(const SettingsKey& key, const QString& name, std::optional<Value>& field,
    QStringList& problems, Read readAs)
{
    if (!key.valueExists(name))
        return;
    try {
        field = readAs(key, name);
    } catch (const SettingsError& error) {
        problems.append(error.text());
    }
}

void readIntegers(const SettingsKey& key, StoredChoices& choices, QStringList& problems,
    std::initializer_list<std::pair<const QString&, IntField>> values)
{
    for (const auto& [name, field] : values)
        readValue(key, name, choices.*field, problems,
            [](const SettingsKey& k, const QString& n) { return k.readInteger(n); });
}

} // namespace

StoredChoices readStoredChoices(SettingsStore& store, QStringList& problems)
{
    using namespace SettingsKeys;
    StoredChoices choices;
    readKey(store, mainKey, problems, [&](SettingsKey& key) {
        readValue(key, targetDir, choices.targetDir, problems,
            [](const SettingsKey& k, const QString& n) { return k.readString(n); });
        const std::pair<const QString&, BoolField> marks[]
            = {{outputVideo, &StoredChoices::outputVideo},
                {outputAudio, &StoredChoices::outputAudio}, {copyVideo, &StoredChoices::copyVideo},
                {copyAudio, &StoredChoices::copyAudio}, {keepStreams, &StoredChoices::keepStreams}};
        for (const auto& [name, field] : marks)
            readValue(key, name, choices.*field, problems,
                [](const SettingsKey& k, const QString& n) { return k.readBool(n); });
        readIntegers(key, choices, problems,
            {{outputFormatIndex, &StoredChoices::formatIndex},
                {videoCodecIndex, &StoredChoices::videoCodecIndex},
                {audioCodecIndex, &StoredChoices::audioCodecIndex},
                {videoQualityIndex, &StoredChoices::videoQualityIndex},
                {audioQualityIndex, &StoredChoices::audioQualityIndex}});
    });
    readKey(store, customVideoKey, problems, [&](SettingsKey& key) {
        readIntegers(key, choices, problems,
            {{frameSize, &StoredChoices::frameSize}, {frameRate, &StoredChoices::frameRate},
                {aspect, &StoredChoices::aspect}, {bitrate, &StoredChoices::videoBitrate}});
    });
    readKey(store, customAudioKey, problems, [&](SettingsKey& key) {
        readIntegers(key, choices, problems,
            {{sampleRate, &StoredChoices::sampleRate}, {channels, &StoredChoices::channels},
                {bitrate, &StoredChoices::audioBitrate}});
    });
    return choices;
}
