#pragma once

#include <QStringList>

// The user's own video and audio values (the Custom quality): the entries of each list and
// the range of each bit rate, shared by the advanced dialogs and the terminal program. Entry
// 0 of each list leaves the property to the encoder; the store keeps positions, so the
// lists never change order.

struct BitrateRange {
    int minimum;
    int maximum;
    int step;
    int start;
};

namespace CustomVideoEntries {

// Not sorted; "852x480" stands twice (15 and 20). Both entries stay and are distinct
// choices, since positions are what the store keeps.
inline const QStringList frameSizes = {QStringLiteral("Original"), QStringLiteral("128x96"),
    QStringLiteral("176x144"), QStringLiteral("352x288"), QStringLiteral("704x576"),
    QStringLiteral("160x120"), QStringLiteral("320x240"), QStringLiteral("640x480"),
    QStringLiteral("800x600"), QStringLiteral("1024x768"), QStringLiteral("1600x1200"),
    QStringLiteral("2048x1536"), QStringLiteral("1280x1024"), QStringLiteral("2560x2048"),
    QStringLiteral("5120x4096"), QStringLiteral("852x480"), QStringLiteral("1366x768"),
    QStringLiteral("1600x1024"), QStringLiteral("320x200"), QStringLiteral("640x350"),
    QStringLiteral("852x480"), QStringLiteral("1280x720"), QStringLiteral("1920x1080")};
inline const QStringList aspectRatios
    = {QStringLiteral("Original"), QStringLiteral("4:3"), QStringLiteral("16:9")};
inline const QStringList frameRates = {QStringLiteral("Default"), QStringLiteral("15"),
    QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("30")};
inline constexpr int frameSizeStart = 0;
inline constexpr int aspectStart = 0;
inline constexpr int frameRateStart = 0;
inline constexpr BitrateRange bitrateKbps{10, 30000, 50, 200};

} // namespace CustomVideoEntries

namespace CustomAudioEntries {

inline const QStringList sampleRates = {QStringLiteral("Original"), QStringLiteral("8000"),
    QStringLiteral("16000"), QStringLiteral("22050"), QStringLiteral("44100"),
    QStringLiteral("48000"), QStringLiteral("96000")};
inline const QStringList channelCounts = {QStringLiteral("Original"), QStringLiteral("1"),
    QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")};
inline constexpr int sampleRateStart = 4;
inline constexpr int channelsStart = 2;
inline constexpr BitrateRange bitrateKbps{32, 320, 16, 64};

} // namespace CustomAudioEntries
