/*
 * Declares the stepper with a range of 0 to 100, a step of 1, a value of 0 and a 94 by 32 size
 * hint. setStepValue stores the step unchecked, so with a negative step increment lowers the
 * value.
 */
#pragma once

#include "Platform/UI/View.h"

namespace platform {

class Button;

// Minus and plus buttons stepping a value between a minimum and a maximum.
class Stepper : public View {
    Q_OBJECT
public:
    explicit Stepper(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    void setRange(double minimum, double maximum);
    void setStepValue(double step) { m_step = step; }
    void increment();
    void decrement();
    QSize sizeHint() const override { return QSize(94, 32); }

signals:
    void valueChanged(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(double delta);

    Button* m_minus;
    Button* m_plus;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_step = 1;
};

} // namespace platform
