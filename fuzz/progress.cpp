// Encoder output as the run reads it: pieces of at most one read's size, decoded as UTF-8
// across piece borders, cut at a NUL, line breaks fixed, and each piece read for progress.
#include "engine/EncoderJob.h"
#include "engine/LineBreaks.h"
#include "engine/ProgressParser.h"
#include "support/FuzzSupport.h"

#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// The lengths the run works with: durations of whole seconds below a day, as the media list
// shows them, summed over the files of a run.
struct RunLengths {
    float curSeconds;
    float totalSeconds;
    float doneSeconds;
};

RunLengths chooseLengths(FuzzedDataProvider& input)
{
    const int current = input.ConsumeIntegralInRange(0, 86399);
    const int before = input.ConsumeIntegralInRange(0, 10 * 86399);
    const int after = input.ConsumeIntegralInRange(0, 10 * 86399);
    return {float(current), float(before + current + after), float(before)};
}

void checkLineBreaks(const QString& fixed)
{
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        if (fixed[i] == u'\r')
            FUZZ_CHECK(i + 1 < fixed.size() && fixed[i + 1] == u'\n');
    }
}

void checkProgress(const QString& chunk, const RunLengths& lengths)
{
    const ProgressUpdate update
        = parseProgress(chunk, lengths.curSeconds, lengths.totalSeconds, lengths.doneSeconds);
    FUZZ_CHECK(!update.current || (*update.current >= 0 && *update.current <= 65535));
    FUZZ_CHECK(!update.overall || (*update.overall >= 0 && *update.overall <= 65535));
    FUZZ_CHECK(update.current || !update.overall);
    if (!chunk.contains(QLatin1String("time=")) || lengths.curSeconds == 0)
        FUZZ_CHECK(!update.current);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const RunLengths lengths = chooseLengths(input);

    QStringDecoder pieceDecoder(QStringDecoder::Utf8);
    QString decodedInPieces;
    QByteArray whole;
    while (input.remaining_bytes() > 0) {
        const std::size_t length
            = input.ConsumeIntegralInRange<std::size_t>(1, EncoderJob::readPieceBytes);
        const std::vector<char> piece = input.ConsumeBytes<char>(length);
        const QByteArrayView bytes(piece.data(), qsizetype(piece.size()));
        whole += bytes;

        QString text = pieceDecoder.decode(bytes);
        decodedInPieces += text;
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0)
            text.truncate(nul);
        const QString fixed = fixLineBreaks(text);
        checkLineBreaks(fixed);
        FUZZ_CHECK(QString(fixed).remove(u'\n') == QString(text).remove(u'\n'));
        checkProgress(fixed, lengths);
    }
    decodedInPieces += pieceDecoder.decode(QByteArrayView());
    // A character split between two pieces decodes as it would have in one. Invalid bytes
    // may be replaced differently at a piece border, so only valid text is compared.
    QStringDecoder wholeDecoder(QStringDecoder::Utf8);
    const QString decodedWhole = wholeDecoder.decode(whole);
    if (!wholeDecoder.hasError())
        FUZZ_CHECK(decodedInPieces == decodedWhole);
    return 0;
}
