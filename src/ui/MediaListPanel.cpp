#include "ui/MediaListPanel.h"

#include "ui/Controls.h"
#include "ui/GuardedHandler.h"
#include "ui/GuardedSlot.h"
#include "ui/MediaDropTarget.h"
#include "ui/MediaGrid.h"
#include "ui/MediaListCommands.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

using namespace controls;

MediaListPanel::MediaListPanel(UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(tr("Media To Convert:"), parent)
    , dialogs_(dialogs)
{
    named(this, QStringLiteral("gbMedia"), tr("Media To Convert"));
    list_ = named(new MediaGrid(this), QStringLiteral("sgMedia"), tr("Media list"));
    addButton_ = button(this, QStringLiteral("btnAdd"), tr("Add"));
    removeButton_ = button(this, QStringLiteral("btnRemove"), tr("Remove"));
    clearButton_ = button(this, QStringLiteral("btnClear"), tr("Clear"));
    aboutButton_ = button(this, QStringLiteral("btnAbout"), tr("About"));
    list_->clearList();
    arrangeControls();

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
// at the bottom. The list's height is the group's to give: at least its header and a few rows.
// Its columns fit their headers (and the rows in sight) and the file name takes the rest of
// the width.
void MediaListPanel::arrangeControls()
{
    constexpr int buttonColumnWidth = 130;
    constexpr int buttonHeight = 31;
    constexpr int rowsInSight = 7;
    auto* buttons = new QVBoxLayout;
    buttons->addStrut(buttonColumnWidth);
    for (QPushButton* listButton : {addButton_, removeButton_, clearButton_, aboutButton_})
        listButton->setMinimumHeight(std::max(buttonHeight, listButton->sizeHint().height()));
    for (QPushButton* listButton : {addButton_, removeButton_, clearButton_})
        buttons->addWidget(listButton);
    buttons->addStretch();
    buttons->addWidget(aboutButton_);

    // The list is at least as wide as its headings.
    const QHeaderView* header = list_->horizontalHeader();
    int headerWidths = 0;
    for (int column = 0; column < header->count(); ++column)
        headerWidths += header->sectionSizeHint(column);
    const int frame = 2 * list_->frameWidth();
    list_->setMinimumSize(headerWidths + list_->verticalScrollBar()->sizeHint().width() + frame,
        header->sizeHint().height() + rowsInSight * list_->verticalHeader()->defaultSectionSize()
            + frame);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}
