/*
 * Two buttons add or subtract the step to a value kept between a minimum and a maximum, each
 * button disabled at its own bound. Only steps emit valueChanged, and only when the clamped value
 * really moved; setValue and setRange change it without a signal.
 */
#include "Platform/UI/Stepper.h"

#include "Platform/UI/Button.h"

namespace platform {

Stepper::Stepper(QWidget* parent)
    : View(parent)
    , m_minus(new Button(QString::fromUtf8("−"), this))
    , m_plus(new Button("+", this))
{
    setBackgroundColor(QColor(0xee, 0xee, 0xef));
    setCornerRadius(8);
    connect(m_minus, &Button::tapped, this, &Stepper::decrement);
    connect(m_plus, &Button::tapped, this, &Stepper::increment);
    resize(sizeHint());
    setValue(0);
}

void Stepper::setValue(double value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    m_minus->setEnabled(m_value > m_minimum);
    m_plus->setEnabled(m_value < m_maximum);
}

void Stepper::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    // The maximum never falls below the minimum, so setRange(10, 5) leaves the range 10 to 10, and
    // the value is clamped again.
    m_maximum = qMax(minimum, maximum);
    setValue(m_value);
}

void Stepper::step(double delta)
{
    const double before = m_value;
    setValue(m_value + delta);
    // Adding 1 avoids qFuzzyCompare's failure near zero; a step pressed at a bound leaves the
    // value the same and emits nothing.
    if (!qFuzzyCompare(before + 1, m_value + 1))
        emit valueChanged(m_value);
}

void Stepper::increment()
{
    step(m_step);
}

void Stepper::decrement()
{
    step(-m_step);
}

void Stepper::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    m_minus->setGeometry(0, 0, width() / 2, height());
    // The plus button takes the extra pixel of an odd width, so 95 splits into 47 and 48.
    m_plus->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

} // namespace platform
