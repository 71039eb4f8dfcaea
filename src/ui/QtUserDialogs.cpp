/*
 * Puts the dialogs interface on Qt's modal message boxes and file dialogs. Each call runs the box
 * or dialog in its own event loop until the user answers, then turns the answer into a plain
 * result: nothing, yes or no, a list of paths, or an optional folder.
 */
#include "ui/QtUserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void QtUserDialogs::showMessage(
    QWidget* owner, const QString& caption, const QString& text, MessageIcon icon)
{
    // Only Warning gets the warning icon; any other icon value, Information included, gives an
    // information box.
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
        caption, displayText(text), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

void QtUserDialogs::showError(QWidget* owner, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, displayText(text), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

bool QtUserDialogs::confirm(QWidget* owner, const QString& caption, const QString& text)
{
    // No is the default button, so pressing Enter at once answers no, and any result other than
    // Yes counts as a refusal.
    return QMessageBox::question(owner, caption, displayText(text),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QStringList QtUserDialogs::chooseFilesToOpen(
    QWidget* owner, const QString& title, const QString& filter)
{
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled dialog returns an empty list, the same as choosing nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> QtUserDialogs::chooseFolder(
    QWidget* owner, const QString& caption, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, caption, startFolder);
    // getExistingDirectory gives an empty string when the user cancels, and that becomes nullopt
    // rather than an empty folder path.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
