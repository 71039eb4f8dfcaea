#pragma once

// The dialogs of a window that a benchmark drives through whole runs: Add is answered with
// the files, the run's report text is kept, and a confirmation is always yes.
#include "platform/UserDialogs.h"

#include <QString>
#include <QStringList>

namespace bench {

class RunDialogs final : public UserDialogs {
public:
    QStringList files;
    QString lastMessage;
    void showMessage(QWidget*, const QString&, const QString& text, MessageIcon) override
    {
        lastMessage = text;
    }
    void showError(QWidget*, const QString&, const QString& text) override { lastMessage = text; }
    bool confirm(QWidget*, const QString&, const QString&) override { return true; }
    QStringList chooseFilesToOpen(QWidget*, const QString&, const QString&) override
    {
        return files;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override
    {
        return {};
    }
};

} // namespace bench
