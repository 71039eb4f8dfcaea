#pragma once

#include "engine/EncoderSettings.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <initializer_list>

class QLabel;
class QPushButton;
class RightAlignedComboBox;
class SettingsStore;
class SpinEdit;
class UserDialogs;

// What the two advanced dialogs share: a modal dialog as large as its controls need, which
// sit in a grid of captions and fields, with OK as the default button (Enter) and Cancel as
// the cancel button (Escape and the close box), and whose values live in one key of the
// settings store.
// The values are restored when the dialog is created (keepValuesInStore, called by the
// derived constructor once its controls exist) and written when it is destroyed.
// Closing the dialog never reverts a value: whatever the user left in the controls stays.
//
// The store and the dialogs interface must outlive the dialog, which writes its key and
// may report an error while it is destroyed.
class AdvancedOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ~AdvancedOptionsDialog() override;

protected:
    AdvancedOptionsDialog(SettingsStore& store, UserDialogs& dialogs, QString keyPath,
        const QString& caption, QWidget* parent);

    QLabel* addLabel(const QString& name, const QString& text);
    // Combo boxes and spin fields are named for screen readers after their label, whose
    // caption they become.
    RightAlignedComboBox* addComboBox(
        const QString& name, QLabel* label, const QStringList& entries, int startIndex);
    SpinEdit* addSpinEdit(
        const QString& name, QLabel* label, int minimum, int maximum, int step, int startValue);
    struct Buttons {
        QPushButton* ok;
        QPushButton* cancel;
    };
    Buttons addButtons();
    // Lays the controls out in rows of up to two captions, each followed by its field; OK and
    // Cancel go at the right of the row buttonsRow (a row of their own when it is rows.size()).
    using Row = QList<QWidget*>;
    void arrangeControls(const QList<Row>& rows, Buttons buttons, int buttonsRow);
    // Tab moves through the controls in this order, and the first one has the focus when
    // the dialog first opens.
    static void setFocusChain(std::initializer_list<QWidget*> order);

    // The values kept in the store, in the order in which they are read and written: the
    // combo boxes by item index, then the bit rate.
    struct StoredComboBox {
        QString valueName;
        RightAlignedComboBox* comboBox;
    };
    // Names the values kept in the store and restores them over the start values at once.
    // Item indexes are applied as stored (one outside the list leaves no selection); the
    // bit rate is pulled into its range. A value of the wrong type stops the load there
    // and is reported.
    void keepValuesInStore(
        QList<StoredComboBox> comboBoxes, QString bitrateName, SpinEdit* bitrate);

private:
    void restoreValues();
    // Writes every value, changed or not. A refused write stops the save there and is
    // reported.
    void saveValues();

    SettingsStore& store_;
    UserDialogs& dialogs_;
    QString keyPath_;
    QList<StoredComboBox> storedComboBoxes_;
    QString bitrateName_;
    SpinEdit* storedBitrate_ = nullptr;
};
