#include "ui/AdvancedOptionsDialog.h"

#include "ui/SettingsAccess.h"

#include <QFont>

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

// Makes `label` the caption of `field`. A label keeps its place but grows to the width of
// its text when the font is wider than the place allows, up to a small gap before the field.
void pairLabelWithField(QLabel* label, QWidget* field)
{
    constexpr int gap = 2;
    label->setBuddy(field);
    const int room = field->x() - gap - label->x();
    const int wanted = std::max(label->width(), label->sizeHint().width());
    label->resize(std::min(wanted, room), label->height());
}

} // namespace

AdvancedOptionsDialog::AdvancedOptionsDialog(SettingsStore& store, UserDialogs& dialogs,
                                             QString keyPath, const QString& caption,
                                             QSize clientSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      store_(store), dialogs_(dialogs), keyPath_(std::move(keyPath))
{
    // Tahoma where it is installed; otherwise a face of about its width, so that the texts
    // fit the fixed places. The size comes from the application.
    QFont face;
    face.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    setFont(face);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(clientSize);
    setModal(true);
}

AdvancedOptionsDialog::~AdvancedOptionsDialog()
{
    // The controls are still alive here: QWidget deletes its children after this body.
    FormDestroy();
}

QLabel* AdvancedOptionsDialog::AddLabel(const QString& name, const QString& text,
                                        const QRect& place)
{
    auto* label = new QLabel(text, this);
    // A label is read out by its text; its accessible name stays unset.
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

RightAlignedComboBox* AdvancedOptionsDialog::AddComboBox(const QString& name, QLabel* label,
                                                         const QStringList& entries,
                                                         int startIndex, const QRect& place)
{
    auto* comboBox = new RightAlignedComboBox(this);
    comboBox->setObjectName(name);
    comboBox->setAccessibleName(accessibleNameOf(label));
    comboBox->addItems(entries);
    comboBox->setCurrentIndex(startIndex);
    comboBox->setGeometry(place);
    pairLabelWithField(label, comboBox);
    return comboBox;
}

SpinEdit* AdvancedOptionsDialog::AddSpinEdit(const QString& name, QLabel* label, int minimum,
                                             int maximum, int step, int startValue,
                                             const QRect& place)
{
    auto* spinEdit = new SpinEdit(this);
    spinEdit->setObjectName(name);
    spinEdit->setAccessibleName(accessibleNameOf(label));
    spinEdit->setRange(minimum, maximum);
    spinEdit->setSingleStep(step);
    spinEdit->setValue(startValue);
    spinEdit->setGeometry(place);
    pairLabelWithField(label, spinEdit);
    return spinEdit;
}

void AdvancedOptionsDialog::AddButtons(const QRect& okPlace, const QRect& cancelPlace)
{
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAccessibleName(QStringLiteral("OK"));
    btnOk->setGeometry(okPlace);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(QStringLiteral("Cancel"));
    btnCancel->setGeometry(cancelPlace);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AdvancedOptionsDialog::SetTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    // The first control of the tab order has the focus when the dialog first opens.
    if (order.size() > 0)
        (*order.begin())->setFocus();
}

void AdvancedOptionsDialog::SetStoredValues(QList<StoredComboBox> comboBoxes,
                                            QString bitrateName, SpinEdit* bitrate)
{
    storedComboBoxes_ = std::move(comboBoxes);
    bitrateName_ = std::move(bitrateName);
    bitrate_ = bitrate;
}

void AdvancedOptionsDialog::FormCreate()
{
    UseSettingsKey(store_, dialogs_, parentWidget(), keyPath_, KeyAccess::Read,
                   [this](SettingsKey& key) {
                       for (const StoredComboBox& stored : storedComboBoxes_)
                           if (key.valueExists(stored.valueName))
                               stored.comboBox->setCurrentIndex(key.readInteger(stored.valueName));
                       if (key.valueExists(bitrateName_))
                           bitrate_->setValue(key.readInteger(bitrateName_));
                   });
}

void AdvancedOptionsDialog::FormDestroy()
{
    UseSettingsKey(store_, dialogs_, parentWidget(), keyPath_, KeyAccess::ReadWrite,
                   [this](SettingsKey& key) {
                       for (const StoredComboBox& stored : storedComboBoxes_)
                           key.writeInteger(stored.valueName, stored.comboBox->currentIndex());
                       key.writeInteger(bitrateName_, bitrate_->value());
                   });
}
