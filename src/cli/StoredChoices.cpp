/*
 * Reads the window's stored conversion choices from three settings keys into a StoredChoices, and
 * leaves every unreadable value empty. readKey opens one key for reading, gathers the store's and
 * the key's problems into the caller's list, and runs the reader only when the key opened. Member
 * pointers let one loop fill several fields of the same type. List choices are read by name, and
 * the stored position is read only when no name is there.
 */
#include "cli/StoredChoices.h"

#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "presets/PresetChoices.h"

#include <functional>

namespace {

using IntField = std::optional<int> StoredChoices::*;
using BoolField = std::optional<bool> StoredChoices::*;
using EntryField = StoredEntry StoredChoices::*;

// Runs `read` on one key; the problems of the store and of the values read are noted.
void readKey(SettingsStore& store, const QString& keyPath, QStringList& problems,
    const std::function<void(SettingsKey&)>& read)
{
    const std::unique_ptr<SettingsKey> key = store.openKey(keyPath, KeyAccess::Read);
    // The storage problem is taken right after opening, so a damaged file is reported even when no
    // key comes back.
    if (const QString problem = store.takeStorageProblem(); !problem.isEmpty())
        problems.append(problem);
    if (!key)
        return;
    read(*key);
    // The key's problems are collected after `read` has run, so they include every value it failed
    // to read.
    for (const SettingsProblem& problem : key->problems())
        problems.append(problem.text);
}

void readIntegers(SettingsKey& key, StoredChoices& choices,
    std::initializer_list<std::pair<const QString&, IntField>> values)
{
    for (const auto& [name, field] : values)
        choices.*field = key.readInteger(name);
}

} // namespace

std::optional<int> StoredEntry::positionIn(const QStringList& entries) const
{
    // A name is looked up in `entries`; without one, the stored position is returned as it was
    // read.
    return name ? std::optional<int>(positionOfName(entries, *name)) : position;
}

StoredChoices readStoredChoices(SettingsStore& store, QStringList& problems)
{
    using namespace SettingsKeys;
    StoredChoices choices;
    readKey(store, mainKey, problems, [&](SettingsKey& key) {
        choices.targetDir = key.readString(targetDir);
        const std::pair<const QString&, BoolField> marks[]
            = {{outputVideo, &StoredChoices::outputVideo},
                {outputAudio, &StoredChoices::outputAudio}, {copyVideo, &StoredChoices::copyVideo},
                {copyAudio, &StoredChoices::copyAudio}, {keepStreams, &StoredChoices::keepStreams}};
        for (const auto& [name, field] : marks)
            choices.*field = key.readBool(name);
        const std::tuple<const QString&, const QString&, EntryField> entries[]
            = {{outputFormatName, outputFormatIndex, &StoredChoices::format},
                {videoCodecName, videoCodecIndex, &StoredChoices::videoCodec},
                {audioCodecName, audioCodecIndex, &StoredChoices::audioCodec},
                {videoQualityName, videoQualityIndex, &StoredChoices::videoQuality},
                {audioQualityName, audioQualityIndex, &StoredChoices::audioQuality}};
        for (const auto& [name, position, field] : entries) {
            StoredEntry& entry = choices.*field;
            entry.name = key.readString(name);
            // The older position key is read only when no name is there, so a stored name always
            // decides.
            if (!entry.name)
                entry.position = key.readInteger(position);
        }
        choices.extensionName = key.readString(outputExtensionName);
    });
    readKey(store, customVideoKey, problems, [&](SettingsKey& key) {
        // Both custom keys use the same `bitrate` name; only the key path differs, so the video
        // and audio bitrates land in separate fields.
        readIntegers(key, choices,
            {{frameSize, &StoredChoices::frameSize}, {frameRate, &StoredChoices::frameRate},
                {aspect, &StoredChoices::aspect}, {bitrate, &StoredChoices::videoBitrate}});
    });
    readKey(store, customAudioKey, problems, [&](SettingsKey& key) {
        readIntegers(key, choices,
            {{sampleRate, &StoredChoices::sampleRate}, {channels, &StoredChoices::channels},
                {bitrate, &StoredChoices::audioBitrate}});
    });
    return choices;
}
