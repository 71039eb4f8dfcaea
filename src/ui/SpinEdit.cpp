/*
 * Implements an integer spin field whose line-edit text is its only state. value() parses the
 * text, setValue() writes the clamped number, validate() admits digits only, and losing the focus
 * rewrites the text inside the range.
 */
#include "ui/SpinEdit.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Nine digits always fit an int, so the text never holds a number that cannot be read.
constexpr int maxDigits = 9;

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setMaxLength(maxDigits);
    // Starts at the minimum, which is 0 until setRange changes it.
    setValue(minimum_);
}

void SpinEdit::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // A maximum below the minimum is raised to it. The current text is then clamped to the new
    // range.
    maximum_ = std::max(minimum, maximum);
    setValue(value());
}

int SpinEdit::value() const
{
    bool isNumber = false;
    const int number = text().toInt(&isNumber);
    return isNumber ? number : minimum_;
}

void SpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(std::clamp(value, minimum_, maximum_)));
}

void SpinEdit::stepBy(int steps)
{
    // Computed in 64 bits so that many steps cannot overflow int. Example: value 95, range 0 to
    // 99, step 10; one step up gives 105, clamped to 99.
    const qint64 stepped = qint64(value()) + qint64(steps) * step_;
    setValue(int(std::clamp<qint64>(stepped, minimum_, maximum_)));
    selectAll();
}

QValidator::State SpinEdit::validate(QString& input, int&) const
{
    // An empty field counts as intermediate so it can be cleared while typing; value() reads it as
    // the minimum.
    if (input.isEmpty())
        return QValidator::Intermediate;
    const bool digitsOnly
        = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A minus sign never passes, so negative numbers can only be set from code.
    return digitsOnly ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < maximum_)
        enabled |= StepUpEnabled;
    if (value() > minimum_)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
}
