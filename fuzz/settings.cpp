// The settings file as found on disk with any content: opening the program's keys, reading
// every value the program reads, and one save, which must keep everything else readable as
// it was.
#include "platform/JsonSettingsStore.h"
#include "platform/SettingsKeys.h"
#include "support/FuzzSupport.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

const QStringList keyPaths
    = {SettingsKeys::mainKey, SettingsKeys::customVideoKey, SettingsKeys::customAudioKey};

// What the main window and the advanced dialogs read, and "CustomVideo", which names a subkey
// of the main key and so is no value.
const QStringList valueNames = {SettingsKeys::targetDir, SettingsKeys::outputVideo,
    SettingsKeys::outputAudio, SettingsKeys::copyVideo, SettingsKeys::copyAudio,
    SettingsKeys::outputFormatIndex, SettingsKeys::videoCodecIndex, SettingsKeys::audioCodecIndex,
    SettingsKeys::videoQualityIndex, SettingsKeys::audioQualityIndex, QStringLiteral("FrameSize"),
    QStringLiteral("FrameRate"), QStringLiteral("Aspect"), QStringLiteral("Bitrate"),
    QStringLiteral("SampFreq"), QStringLiteral("ChannelsNum"), QStringLiteral("CustomVideo")};

// What one value reads as: whether it exists, and its text or number when it has that type.
struct ValueReading {
    bool exists = false;
    std::optional<QString> text;
    std::optional<int> number;

    bool operator==(const ValueReading&) const = default;
};

template <typename Read>
auto readOrNothing(const QString& name, Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const SettingsError& error) {
        FUZZ_CHECK(error.valueName() == name);
        return std::nullopt;
    }
}

ValueReading readValue(const SettingsKey& key, const QString& name)
{
    ValueReading reading;
    reading.exists = key.valueExists(name);
    reading.text = readOrNothing(name, [&] { return key.readString(name); });
    reading.number = readOrNothing(name, [&] { return key.readInteger(name); });
    FUZZ_CHECK(reading.exists || (!reading.text && !reading.number));
    FUZZ_CHECK(!(reading.text && reading.number));
    return reading;
}

// Every value of every key, in the order of keyPaths and valueNames.
std::vector<ValueReading> readAll(JsonSettingsStore& store)
{
    std::vector<ValueReading> readings;
    for (const QString& keyPath : keyPaths) {
        const std::unique_ptr<SettingsKey> key = store.openKey(keyPath, KeyAccess::Read);
        FUZZ_CHECK(key != nullptr);
        for (const QString& name : valueNames)
            readings.push_back(readValue(*key, name));
    }
    return readings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = fuzzing::ScratchPath(QStringLiteral("settings.json"));
    QFile::remove(path + QStringLiteral(".bad"));
    fuzzing::WriteFile(path, data, size);

    JsonSettingsStore store(path);
    std::vector<ValueReading> before = readAll(store);
    // A file found damaged while opening any key is set aside, so a save starts afresh.
    if (!store.takeStorageProblem().isEmpty())
        before.assign(before.size(), ValueReading{});

    // The window saves its values one by one; the format position stands for them all.
    const QString& savedName = SettingsKeys::outputFormatIndex;
    const std::unique_ptr<SettingsKey> key
        = store.openKey(SettingsKeys::mainKey, KeyAccess::ReadWrite);
    FUZZ_CHECK(key != nullptr);
    try {
        key->writeInteger(savedName, 7);
    } catch (const SettingsError& error) {
        FUZZ_CHECK(error.valueName() == savedName);
        return 0;
    }

    const qsizetype savedPosition = valueNames.indexOf(savedName);
    before[savedPosition] = {true, std::nullopt, 7};
    FUZZ_CHECK(readAll(store) == before);
    FUZZ_CHECK(store.takeStorageProblem().isEmpty());
    return 0;
}
