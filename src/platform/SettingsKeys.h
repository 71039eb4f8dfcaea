#pragma once

#include <QString>

// Where the program keeps its settings in the per-user settings tree, and the names of the
// values of the main window and of the advanced dialogs.
namespace SettingsKeys {

inline const QString mainKey = QStringLiteral("Software\\Pellora\\MediaConverter");
inline const QString customVideoKey = mainKey + QStringLiteral("\\CustomVideo");
inline const QString customAudioKey = mainKey + QStringLiteral("\\CustomAudio");

inline const QString targetDir = QStringLiteral("TargetDir");
inline const QString outputVideo = QStringLiteral("OutputVideo");
inline const QString outputAudio = QStringLiteral("OutputAudio");
inline const QString copyVideo = QStringLiteral("CopyVideo");
inline const QString copyAudio = QStringLiteral("CopyAudio");
inline const QString keepStreams = QStringLiteral("KeepStreams");
inline const QString outputFormatIndex = QStringLiteral("OutputFormatIndex");
inline const QString videoCodecIndex = QStringLiteral("VideoCodecIndex");
inline const QString audioCodecIndex = QStringLiteral("AudioCodecIndex");
inline const QString videoQualityIndex = QStringLiteral("VideoQualityIndex");
inline const QString audioQualityIndex = QStringLiteral("AudioQualityIndex");
// The same choices by their names in the catalogue, which hold when the catalogue gains or
// loses entries; the positions above are still written for older versions, and read when
// no name is stored. The extension is kept by name only.
inline const QString outputFormatName = QStringLiteral("OutputFormatName");
inline const QString outputExtensionName = QStringLiteral("OutputExtensionName");
inline const QString videoCodecName = QStringLiteral("VideoCodecName");
inline const QString audioCodecName = QStringLiteral("AudioCodecName");
inline const QString videoQualityName = QStringLiteral("VideoQualityName");
inline const QString audioQualityName = QStringLiteral("AudioQualityName");
inline const QString simultaneousConversions = QStringLiteral("SimultaneousConversions");
inline const QString windowGeometry = QStringLiteral("WindowGeometry");

// In customVideoKey and customAudioKey: list positions, and the bit rate in kbit/s.
inline const QString frameSize = QStringLiteral("FrameSize");
inline const QString frameRate = QStringLiteral("FrameRate");
inline const QString aspect = QStringLiteral("Aspect");
inline const QString sampleRate = QStringLiteral("SampFreq");
inline const QString channels = QStringLiteral("ChannelsNum");
inline const QString bitrate = QStringLiteral("Bitrate");

} // namespace SettingsKeys
