/*
 * Supplies what the two advanced dialogs share: factories that create labelled controls owned by
 * the dialog, a grid layout, a Tab chain, and the loading and saving of values against one
 * settings key. A derived constructor calls the add helpers, then arrangeControls and
 * setFocusChain, and keepValuesInStore last. The destructor then writes back the same list of
 * controls, so each stored name is read once on creation and written once on destruction.
 */
#include "ui/AdvancedOptionsDialog.h"

#include "ui/RightAlignedComboBox.h"
#include "ui/SettingsAccess.h"
#include "ui/SpinEdit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// "Frame Size:" -> "Frame Size"
QString accessibleNameOf(const QLabel* label)
{
    // Only one trailing colon is dropped; a caption without a colon is used whole.
    QString name = label->text();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

} // namespace

// The window hints leave a title, system menu and close box but no minimize or maximize button.
// The fixed-size hint goes with the layout's fixed size.
AdvancedOptionsDialog::AdvancedOptionsDialog(SettingsStore& store, UserDialogs& dialogs,
    QString keyPath, const QString& caption, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , store_(store)
    , dialogs_(dialogs)
    , keyPath_(std::move(keyPath))
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    setModal(true);
}

AdvancedOptionsDialog::~AdvancedOptionsDialog()
{
    // The controls are still alive here: QWidget deletes its children after this body.
    saveValues();
}

QLabel* AdvancedOptionsDialog::addLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    // A label is read out by its text; its accessible name stays unset.
    label->setObjectName(name);
    return label;
}

RightAlignedComboBox* AdvancedOptionsDialog::addComboBox(
    const QString& name, QLabel* label, const QStringList& entries, int startIndex)
{
    auto* comboBox = new RightAlignedComboBox(this);
    comboBox->setObjectName(name);
    comboBox->setAccessibleName(accessibleNameOf(label));
    comboBox->addItems(entries);
    // This start index stands until keepValuesInStore restores a stored one.
    comboBox->setCurrentIndex(startIndex);
    label->setBuddy(comboBox);
    return comboBox;
}

SpinEdit* AdvancedOptionsDialog::addSpinEdit(
    const QString& name, QLabel* label, int minimum, int maximum, int step, int startValue)
{
    auto* spinEdit = new SpinEdit(this);
    spinEdit->setObjectName(name);
    spinEdit->setAccessibleName(accessibleNameOf(label));
    spinEdit->setRange(minimum, maximum);
    spinEdit->setSingleStep(step);
    spinEdit->setValue(startValue);
    label->setBuddy(spinEdit);
    return spinEdit;
}

AdvancedOptionsDialog::Buttons AdvancedOptionsDialog::addButtons()
{
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    // OK is the default button, so Enter accepts; Escape and the close box reach reject through
    // QDialog itself.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAccessibleName(cancel->text());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return {ok, cancel};
}

// Column 2 is an empty gap between the two pairs of caption and field.
void AdvancedOptionsDialog::arrangeControls(const QList<Row>& rows, Buttons buttons, int buttonsRow)
{
    constexpr QMargins border(22, 13, 24, 11);
    constexpr int rowGap = 14;
    constexpr int pairGap = 16;
    auto* grid = new QGridLayout(this);
    // SetFixedSize fixes the dialog at the layout's size hint, so the dialog fits its controls and
    // cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(border);
    grid->setVerticalSpacing(rowGap);
    grid->setColumnMinimumWidth(2, pairGap);
    int row = 0;
    for (const Row& controls : rows) {
        int column = 0;
        for (QWidget* control : controls) {
            grid->addWidget(control, row, column);
            // Columns step 0, 1, 3, 4: after the first field the column jumps past the gap column
            // 2.
            column += column == 1 ? 2 : 1;
        }
        ++row;
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttons.ok);
    buttonRow->addWidget(buttons.cancel);
    // The buttons span columns 3 and 4, the second pair's columns, aligned to the right.
    grid->addLayout(buttonRow, buttonsRow, 3, 1, 2, Qt::AlignRight);
}

void AdvancedOptionsDialog::setFocusChain(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        // Each widget is chained after the one before it. A list of one sets no order, and an
        // empty list does nothing.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    if (order.size() > 0)
        (*order.begin())->setFocus();
}

void AdvancedOptionsDialog::keepValuesInStore(
    QList<StoredComboBox> comboBoxes, QString bitrateName, SpinEdit* bitrate)
{
    // These are kept so that saveValues in the destructor writes the same values under the same
    // names.
    storedComboBoxes_ = std::move(comboBoxes);
    bitrateName_ = std::move(bitrateName);
    storedBitrate_ = bitrate;
    restoreValues();
}

void AdvancedOptionsDialog::restoreValues()
{
    useSettingsKey(
        store_, dialogs_, parentWidget(), keyPath_, KeyAccess::Read, [this](SettingsKey& key) {
            for (const StoredComboBox& stored : storedComboBoxes_) {
                // A value missing from the key leaves its control at the start value.
                if (const std::optional<int> position = key.readInteger(stored.valueName))
                    stored.comboBox->setCurrentIndex(*position);
            }
            if (const std::optional<int> bitrate = key.readInteger(bitrateName_))
                storedBitrate_->setValue(*bitrate);
        });
}

void AdvancedOptionsDialog::saveValues()
{
    useSettingsKey(
        store_, dialogs_, parentWidget(), keyPath_, KeyAccess::ReadWrite, [this](SettingsKey& key) {
            for (const StoredComboBox& stored : storedComboBoxes_)
                key.writeInteger(stored.valueName, stored.comboBox->currentIndex());
            key.writeInteger(bitrateName_, storedBitrate_->value());
        });
}
