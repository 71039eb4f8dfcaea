#pragma once

#include <QString>

#include <optional>

class MediaProber;

// What becomes of a source once it has been converted: it stays (the default), goes to the
// desktop's trash, or is moved into a folder.
struct SourceAfterSuccess {
    enum class Action { Keep, Trash, Move };
    Action action = Action::Keep;
    QString moveFolder; // for Move: an absolute folder path

    // "keep", "trash" or "move"; nothing for any other word.
    static std::optional<Action> actionNamed(const QString& word);
};

// Why a conversion's output cannot be trusted to replace its source, or nothing when it can:
// it exists, is not empty, probes as media, and lasts as long as the source (sourceSeconds,
// when known) within a margin for the encoder's rounding.
std::optional<QString> untrustedOutputReason(
    const QString& target, double sourceSeconds, const MediaProber& prober);

// Where a source went, or why it stayed.
struct SourceDisposal {
    bool done = false;
    QString destination; // the path in the move folder or the trash, when done
    QString problem;     // a sentence for the user, when not done
};

// Trashes or moves the source as the choice says (Keep does nothing and is not done). A
// file of the same name in the move folder is not replaced: the source gets the next free
// name there.
SourceDisposal disposeOfSource(const SourceAfterSuccess& choice, const QString& source);
