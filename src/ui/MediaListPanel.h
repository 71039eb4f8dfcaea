#pragma once

#include "engine/BatchEngine.h"
#include "platform/LibavMediaProber.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class MediaGrid;
class QPushButton;
class UserDialogs;

// The "Media To Convert:" group: the list of files to convert and its commands. Files come
// in through Add, drops on the list and the program's command line; each is probed first, and
// a file already listed or not media is refused with a message. The group also holds the
// About button, which it only forwards.
//
// Keys: Ctrl+O is Add from anywhere in the window; in the list, Delete removes the selected
// rows and Enter asks for the current row's preview.
class MediaListPanel : public QGroupBox {
    Q_OBJECT
public:
    // The dialogs interface must outlive the panel.
    MediaListPanel(UserDialogs& dialogs, QWidget* parent);

    // The listed files in list order, each with its length in seconds (0 when unknown).
    QList<BatchJob> listedFiles() const;
    // The number of listed files; 0 for the placeholder row alone.
    int fileCount() const;
    // Whether the list holds something to convert: at least one data row beyond the
    // placeholder, or one row with a file name. With two or more rows the cells are not
    // looked at.
    bool hasFilesToConvert() const;

    // During a run the group takes no input and refuses drops and files from outside.
    void setRunActive(bool active);
    // Adds files and folders from outside the program (dropped, or named on the command
    // line) as drops are added; ignored during a run.
    void addFilesFromOutside(const QStringList& paths);
    // A converted file leaves the list (its first row of that name).
    void removeConvertedFile(const QString& path);

signals:
    // The rows or their texts changed.
    void filesChanged();
    // Rows are about to go (Remove, Clear): what shows one of them must let it go first.
    void filesAboutToGo();
    // A double-click on the list, or Enter on a row: the file of the current row.
    void previewRequested(const QString& path);
    void aboutRequested();

private:
    void arrangeControls();
    void addChosenFiles();
    void removeSelectedFiles();
    void clearFiles();
    void requestPreviewOfSelection();
    void connectKeys();
    void connectModel();

    UserDialogs& dialogs_;
    LibavMediaProber prober_;
    bool runActive_ = false;
    MediaGrid* list_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* clearButton_;
    QPushButton* aboutButton_;
};
