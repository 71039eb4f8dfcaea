/*
 * Thin factories for the main window's controls. Each creates its widget with the given parent,
 * which then owns it. Each names the widget through named() and adds an accessible name only for
 * controls that show no text of their own.
 */
#include "ui/Controls.h"

#include "ui/PresetComboBox.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace controls {

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption)
{
    return named(new QPushButton(caption, parent), objectName);
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption)
{
    return named(new QLabel(caption, parent), objectName);
}

QLabel* caption(QWidget* parent, const QString& objectName, const QString& text, QWidget* field)
{
    QLabel* caption = label(parent, objectName, text);
    caption->setBuddy(field);
    return caption;
}

PresetComboBox* comboBox(
    QWidget* parent, const QString& objectName, const QString& accessibleName, bool editable)
{
    auto* combo = named(new PresetComboBox(parent), objectName, accessibleName);
    combo->setEditable(editable);
    // The width follows the minimum contents length plus an icon, not the longest entry, so a long
    // entry does not widen the list's field.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QCheckBox* checkBox(
    QWidget* parent, const QString& objectName, const QString& caption, bool checked)
{
    auto* box = named(new QCheckBox(caption, parent), objectName);
    box->setChecked(checked);
    return box;
}

QToolButton* glyphButton(
    QWidget* parent, const QString& objectName, const QString& accessibleName, const QPixmap& glyph)
{
    auto* glyphButton = named(new QToolButton(parent), objectName, accessibleName);
    glyphButton->setIcon(QIcon(glyph));
    glyphButton->setIconSize(QSize(24, 24));
    glyphButton->setAutoRaise(true);
    // The tooltip repeats the accessible name, as the glyph alone shows no text to read.
    glyphButton->setToolTip(accessibleName);
    glyphButton->setFixedSize(29, 29);
    glyphButton->setEnabled(false);
    return glyphButton;
}

} // namespace controls
