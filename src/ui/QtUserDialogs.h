/*
 * Declares the Qt version of UserDialogs. Each method takes the owner widget that becomes the
 * parent of the box or dialog it shows, so the box opens for that window rather than on its own.
 */
#pragma once

#include "platform/UserDialogs.h"

// UserDialogs on Qt's standard message boxes and file dialogs.
class QtUserDialogs final : public UserDialogs {
public:
    void showMessage(
        QWidget* owner, const QString& caption, const QString& text, MessageIcon icon) override;
    void showError(QWidget* owner, const QString& caption, const QString& text) override;
    bool confirm(QWidget* owner, const QString& caption, const QString& text) override;
    QStringList chooseFilesToOpen(
        QWidget* owner, const QString& title, const QString& filter) override;
    std::optional<QString> chooseFolder(
        QWidget* owner, const QString& caption, const QString& startFolder) override;
};
