// Keys for the main window's commands, beside their buttons.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

// Ctrl+O adds files from anywhere in the window; in the media list, Delete removes the
// selected rows and Enter opens the current row in the preview. A key does what its button
// does, and nothing while its button is disabled (during a run).
void TfrmMain::ConnectKeyboardShortcuts()
{
    auto* add = new QShortcut(QKeySequence::Open, this);
    add->setContext(Qt::WindowShortcut);
    connect(add, &QShortcut::activated, btnAdd, &QPushButton::click);

    auto* remove = new QShortcut(QKeySequence::Delete, sgMedia);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, btnRemove, &QPushButton::click);

    auto* preview = new QShortcut(sgMedia);
    preview->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    preview->setContext(Qt::WidgetShortcut);
    connect(preview, &QShortcut::activated, this, Guarded(&TfrmMain::OpenSelectedPreview));
}
