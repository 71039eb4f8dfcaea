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

ValueReading readValue(SettingsKey& key, const QString& name)
{
    ValueReading reading;
    reading.exists = key.valueExists(name);
    const qsizetype problemsBefore = key.problems().size();
    reading.text = key.readString(name);
    reading.number = key.readInteger(name);
    FUZZ_CHECK(reading.exists || (!reading.text && !reading.number));
    FUZZ_CHECK(!(reading.text && reading.number));
    // A value that exists and is of neither type is noted once for each read that failed,
    // naming it; a missing value is no problem.
    const qsizetype noted = key.problems().size() - problemsBefore;
    FUZZ_CHECK(noted
        == (reading.exists ? 2 - int(reading.text.has_value()) - int(reading.number.has_value())
                           : 0));
    for (qsizetype index = problemsBefore; index < key.problems().size(); ++index)
        FUZZ_CHECK(key.problems()[index].valueName == name);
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
    key->writeInteger(savedName, 7);
    if (!key->problems().isEmpty()) {
        FUZZ_CHECK(key->problems().size() == 1 && key->problems()[0].valueName == savedName);
        return 0;
    }

    const qsizetype savedPosition = valueNames.indexOf(savedName);
    before[savedPosition] = {true, std::nullopt, 7};
    FUZZ_CHECK(readAll(store) == before);
    FUZZ_CHECK(store.takeStorageProblem().isEmpty());
    return 0;
}
