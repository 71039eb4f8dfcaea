#pragma once

#include <QString>

// A plain snapshot of everything the encoder's option text depends on, taken from the
// settings panel and the two advanced dialogs at the moment a command line is built.

// A combo box selection: its position (-1 when nothing is selected) and the text it shows.
struct ComboChoice {
    int index = -1;
    QString text;
};

// The switches and choices for one stream (video or audio) of the settings panel.
struct StreamChoice {
    bool output = false; // cbVideo / cbAudio
    bool copy = false;   // cbVideoCopy / cbAudioCopy
    int codecIndex = -1; // cbVideoCodec / cbAudioCodec
    ComboChoice quality; // cbVideoQuality / cbAudioQuality
};

// AdvancedVideoDialog: edBitrate, cbFrameRate, cbFrameSize, cbAspect.
struct CustomVideoValues {
    int bitrateKbps = 10;
    ComboChoice frameRate;
    ComboChoice frameSize;
    ComboChoice aspect;
};

// AdvancedAudioDialog: edBitrate, cbSampFreq, cbChannelsNum.
struct CustomAudioValues {
    int bitrateKbps = 32;
    ComboChoice sampleRate;
    ComboChoice channels;
};

struct EncoderSettings {
    int formatIndex = -1; // cbFormat
    StreamChoice video;
    StreamChoice audio;
    CustomVideoValues customVideo;
    CustomAudioValues customAudio;
};
