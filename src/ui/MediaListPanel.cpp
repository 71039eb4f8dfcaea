#include "ui/MediaListPanel.h"

#include "ui/Controls.h"
#include "ui/GuardedHandler.h"
#include "ui/GuardedSlot.h"
#include "ui/MediaDropTarget.h"
#include "ui/MediaGrid.h"
#include "ui/MediaListCommands.h"
#include "ui/PanelMetrics.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

using namespace controls;
using namespace panelMetrics;

MediaListPanel::MediaListPanel(UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Media To Convert:"), parent)
    , dialogs_(dialogs)
{
    named(this, QStringLiteral("gbMedia"), QStringLiteral("Media To Convert"));
    list_ = named(new MediaGrid(this), QStringLiteral("sgMedia"), QStringLiteral("Media list"));
    addButton_ = button(this, QStringLiteral("btnAdd"), QStringLiteral("Add"));
    removeButton_ = button(this, QStringLiteral("btnRemove"), QStringLiteral("Remove"));
    clearButton_ = button(this, QStringLiteral("btnClear"), QStringLiteral("Clear"));
    aboutButton_ = button(this, QStringLiteral("btnAbout"), QStringLiteral("About"));
    list_->clearList();
    list_->applyColumnWidths();

    // Adding starts worker threads (probing, walking folders), whose start can fail with an
    // exception; its handlers are guarded. Nothing else the panel does throws.
    connect(addButton_, &QPushButton::clicked, this,
        guardedSlot(dialogs_, this, &MediaListPanel::addChosenFiles));
    connect(removeButton_, &QPushButton::clicked, this, &MediaListPanel::removeSelectedFiles);
    connect(clearButton_, &QPushButton::clicked, this, &MediaListPanel::clearFiles);
    connect(aboutButton_, &QPushButton::clicked, this, &MediaListPanel::aboutRequested);
    connect(list_, &MediaGrid::gridDoubleClicked, this, &MediaListPanel::requestPreviewOfSelection);
    new MediaDropTarget(
        list_, [this] { return runActive_; },
        [this](const QStringList& paths) {
            runGuarded(dialogs_, this, [this, &paths] { addFilesFromOutside(paths); });
        });
    connectKeys();
    connectModel();
}

// A key does what its button does, and nothing while the button is disabled (during a run).
void MediaListPanel::connectKeys()
{
    auto* add = new QShortcut(QKeySequence::Open, this);
    add->setContext(Qt::WindowShortcut);
    connect(add, &QShortcut::activated, addButton_, &QPushButton::click);

    auto* remove = new QShortcut(QKeySequence::Delete, list_);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, removeButton_, &QPushButton::click);

    auto* preview = new QShortcut(list_);
    preview->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    preview->setContext(Qt::WidgetShortcut);
    connect(preview, &QShortcut::activated, this, &MediaListPanel::requestPreviewOfSelection);
}

// The list's rows live in the grid's model; every change of them is a change of the files.
void MediaListPanel::connectModel()
{
    const QAbstractItemModel* rows = list_->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &MediaListPanel::filesChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &MediaListPanel::filesChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, &MediaListPanel::filesChanged);
    connect(rows, &QAbstractItemModel::modelReset, this, &MediaListPanel::filesChanged);
}

QList<BatchJob> MediaListPanel::listedFiles() const
{
    QList<BatchJob> files;
    for (int row = 1; row <= list_->lastRow(); ++row) {
        const MediaFacts& file = list_->file(row);
        files.append({file.path, float(file.durationSeconds)});
    }
    return files;
}

int MediaListPanel::fileCount() const
{
    return list_->isEmptyList() ? 0 : list_->lastRow();
}

bool MediaListPanel::hasFilesToConvert() const
{
    return list_->lastRow() > 1 || !list_->file(1).path.isEmpty();
}

void MediaListPanel::setRunActive(bool active)
{
    runActive_ = active;
    setEnabled(!active);
}

void MediaListPanel::addFilesFromOutside(const QStringList& paths)
{
    if (runActive_)
        return;
    addDroppedFiles(*list_, dialogs_, window(), paths, prober_);
}

void MediaListPanel::removeConvertedFile(const QString& path)
{
    for (int row = 1; row <= list_->lastRow(); ++row) {
        if (list_->file(row).path == path) {
            list_->deleteListRow(row);
            return;
        }
    }
}

void MediaListPanel::addChosenFiles()
{
    ::addChosenFiles(*list_, dialogs_, window(), prober_);
}

void MediaListPanel::removeSelectedFiles()
{
    emit filesAboutToGo();
    removeSelectedRows(*list_);
}

void MediaListPanel::clearFiles()
{
    emit filesAboutToGo();
    list_->clearList();
}

void MediaListPanel::requestPreviewOfSelection()
{
    const int row = list_->selectedListRows().first;
    if (row >= 1)
        emit previewRequested(list_->file(row).path);
}

// The list fills the group beside a column of buttons: Add, Remove and Clear at the top, About
// at the bottom.
void MediaListPanel::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    constexpr int buttonWidth = 130;
    constexpr int buttonHeight = 31;
    constexpr int gap = 6;
    const int buttonLeft = width() - groupInset - buttonWidth;
    int top = groupTitle;
    for (QPushButton* listButton : {addButton_, removeButton_, clearButton_}) {
        listButton->setGeometry(buttonLeft, top, buttonWidth, buttonHeight);
        top += buttonHeight + gap;
    }
    aboutButton_->setGeometry(
        buttonLeft, height() - groupInset - buttonHeight, buttonWidth, buttonHeight);
    list_->setGeometry(
        groupInset, groupTitle, buttonLeft - 2 * groupInset, height() - groupTitle - groupInset);
    fitColumns();
}

void MediaListPanel::fitColumns()
{
    list_->applyColumnWidths();
}
