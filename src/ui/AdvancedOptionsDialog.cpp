#include "ui/AdvancedOptionsDialog.h"

#include "ui/RightAlignedComboBox.h"
#include "ui/SettingsAccess.h"
#include "ui/SpinEdit.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// "Frame Size:" -> "Frame Size"
QString accessibleNameOf(const QLabel* label)
{
    QString name = label->text();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// Lets `label` grow to the width of its text when the font is wider than its place allows,
// up to a small gap before its field; it keeps its place otherwise.
void fitCaption(QLabel* label)
{
    constexpr int gap = 2;
    const int room = label->buddy()->x() - gap - label->x();
    const int wanted = std::max(label->width(), label->sizeHint().width());
    label->resize(std::min(wanted, room), label->height());
}

} // namespace

AdvancedOptionsDialog::AdvancedOptionsDialog(SettingsStore& store, UserDialogs& dialogs,
    QString keyPath, const QString& caption, QSize clientSize, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , store_(store)
    , dialogs_(dialogs)
    , keyPath_(std::move(keyPath))
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(clientSize);
    setModal(true);
}

// The dialog takes its font, and its captions are fitted to their texts, when it first
// shows: loading that font takes a few milliseconds, which the program's start need not wait
// for, as most starts never open the dialog.
void AdvancedOptionsDialog::showEvent(QShowEvent* event)
{
    if (!testAttribute(Qt::WA_SetFont)) {
        // Tahoma where it is installed; otherwise a face of about its width, so that the texts
        // fit the fixed places. The size comes from the application.
        QFont face;
        face.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
        setFont(face);
        for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy())
                fitCaption(label);
        }
    }
    QDialog::showEvent(event);
}

AdvancedOptionsDialog::~AdvancedOptionsDialog()
{
    // The controls are still alive here: QWidget deletes its children after this body.
    saveValues();
}

QLabel* AdvancedOptionsDialog::addLabel(
    const QString& name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, this);
    // A label is read out by its text; its accessible name stays unset.
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

RightAlignedComboBox* AdvancedOptionsDialog::addComboBox(const QString& name, QLabel* label,
    const QStringList& entries, int startIndex, const QRect& place)
{
    auto* comboBox = new RightAlignedComboBox(this);
    comboBox->setObjectName(name);
    comboBox->setAccessibleName(accessibleNameOf(label));
    comboBox->addItems(entries);
    comboBox->setCurrentIndex(startIndex);
    comboBox->setGeometry(place);
    label->setBuddy(comboBox);
    return comboBox;
}

SpinEdit* AdvancedOptionsDialog::addSpinEdit(const QString& name, QLabel* label, int minimum,
    int maximum, int step, int startValue, const QRect& place)
{
    auto* spinEdit = new SpinEdit(this);
    spinEdit->setObjectName(name);
    spinEdit->setAccessibleName(accessibleNameOf(label));
    spinEdit->setRange(minimum, maximum);
    spinEdit->setSingleStep(step);
    spinEdit->setValue(startValue);
    spinEdit->setGeometry(place);
    label->setBuddy(spinEdit);
    return spinEdit;
}

AdvancedOptionsDialog::Buttons AdvancedOptionsDialog::addButtons(
    const QRect& okPlace, const QRect& cancelPlace)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setGeometry(okPlace);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setGeometry(cancelPlace);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return {ok, cancel};
}

void AdvancedOptionsDialog::setFocusChain(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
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
