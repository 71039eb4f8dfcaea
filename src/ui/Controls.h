#pragma once

#include <QString>

class PresetComboBox;
class QCheckBox;
class QLabel;
class QPixmap;
class QPushButton;
class QToolButton;
class QWidget;

// Makers of the main window's controls. Every control is found by its object name. A control
// that shows no text of its own is read out by the accessible name it is given; a button,
// check box or label is read out by the text it shows, also after the text changes (Pause
// becomes Resume, the status line moves on), so it gets no fixed accessible name: one would
// hide the text. Each caption label is made the buddy of its field, which a screen reader then
// reads as "labelled by" the caption.
namespace controls {

template <typename Control> Control* named(Control* control, const QString& objectName)
{
    control->setObjectName(objectName);
    return control;
}

template <typename Control>
Control* named(Control* control, const QString& objectName, const QString& accessibleName)
{
    control->setAccessibleName(accessibleName);
    return named(control, objectName);
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption);
QLabel* label(QWidget* parent, const QString& objectName, const QString& caption = QString());
// A label for a field, made its buddy.
QLabel* caption(QWidget* parent, const QString& objectName, const QString& text, QWidget* field);
PresetComboBox* comboBox(QWidget* parent, const QString& objectName, const QString& accessibleName,
    bool editable = false);
QCheckBox* checkBox(
    QWidget* parent, const QString& objectName, const QString& caption, bool checked);
// A flat 29 x 29 button with a 24 x 24 glyph; disabled until its window enables it.
QToolButton* glyphButton(QWidget* parent, const QString& objectName, const QString& accessibleName,
    const QPixmap& glyph);

} // namespace controls
