#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

enum class MessageIcon { Warning, Information };

// The modal dialogs the program shows: message boxes, the standard error box, and the file
// and folder pickers. Every window reaches them through this interface so that tests can
// put a recorder in place of modal boxes. Message texts are passed exactly as the program
// writes them ("\n\r" included); an implementation that shows them renders "\n\r" as one
// line break.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A modal message box with one OK button; returns when it is dismissed.
    virtual void showMessage(
        QWidget* owner, const QString& caption, const QString& text, MessageIcon icon)
        = 0;

    // The application's standard error box, for an error that escaped an event handler.
    virtual void showError(QWidget* owner, const QString& caption, const QString& text) = 0;

    // A yes/no question; true when the user agrees.
    virtual bool confirm(QWidget* owner, const QString& caption, const QString& text) = 0;

    // A multiple-selection file-open dialog; the chosen full paths in the dialog's order,
    // or an empty list when the user cancels.
    virtual QStringList chooseFilesToOpen(
        QWidget* owner, const QString& title, const QString& filter)
        = 0;

    // A folder picker starting at startFolder (empty: the picker's own start);
    // nothing when the user cancels.
    virtual std::optional<QString> chooseFolder(
        QWidget* owner, const QString& caption, const QString& startFolder)
        = 0;
};

// Renders the program's "\n\r" line breaks as single line breaks for display.
QString displayText(const QString& text);
