#pragma once

#include "platform/UserDialogs.h"

#include <QList>

#include <functional>

// UserDialogs for tests: records every message instead of showing a modal box, and answers
// the pickers and questions with values the test sets beforehand.
class RecordingDialogs final : public UserDialogs {
public:
    struct Message {
        QString kind; // "message" or "error"
        QString caption;
        QString text;
        MessageIcon icon = MessageIcon::Warning;
    };

    QList<Message> messages;
    QStringList filesToOpen;               // answer of the next chooseFilesToOpen
    QString lastFilesTitle;                // the title and filter chooseFilesToOpen
    QString lastFilesFilter;               //   was given
    std::optional<QString> folderToChoose; // answer of chooseFolder
    bool confirmAnswer = true;
    QString lastFolderStart; // the start folder chooseFolder was given
    int confirmations = 0;
    std::function<void()> onMessage; // runs while a message "is shown"

    void showMessage(
        QWidget*, const QString& caption, const QString& text, MessageIcon icon) override
    {
        messages.append({QStringLiteral("message"), caption, text, icon});
        if (onMessage)
            onMessage();
    }
    void showError(QWidget*, const QString& caption, const QString& text) override
    {
        messages.append({QStringLiteral("error"), caption, text, MessageIcon::Warning});
    }
    bool confirm(QWidget*, const QString&, const QString&) override
    {
        ++confirmations;
        return confirmAnswer;
    }
    QStringList chooseFilesToOpen(QWidget*, const QString& title, const QString& filter) override
    {
        lastFilesTitle = title;
        lastFilesFilter = filter;
        return filesToOpen;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString& start) override
    {
        lastFolderStart = start;
        return folderToChoose;
    }
};
