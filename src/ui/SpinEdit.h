#pragma once

#include <QAbstractSpinBox>

// The integer field of the advanced dialogs. Its text is its state: typing accepts digits
// only and may leave the field out of range for a while (so that "5" can be typed on the
// way to "50"); the number is pulled into the range when the field loses the focus.
// A value set from outside is pulled into the range at once. The up and down buttons, the
// arrow keys and the wheel change the value by the step.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    void setSingleStep(int step) { step_ = step; }
    int singleStep() const { return step_; }

    // The number in the text; the minimum when the text is empty or not a number.
    int value() const;
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int minimum_ = 0;
    int maximum_ = 99;
    int step_ = 1;
};
