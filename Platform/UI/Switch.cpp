/*
 * Paints a pill-shaped track, tinted when on and light grey when off, with a round thumb 2 px in
 * from the right or left end. A release inside the bounds while enabled flips the state and emits
 * valueChanged, while setOn changes it silently.
 */
#include "Platform/UI/Switch.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Switch::Switch(QWidget* parent)
    : View(parent)
{
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

void Switch::setOn(bool on)
{
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor& color)
{
    m_onTint = color;
    update();
}

void Switch::setThumbTintColor(const QColor& color)
{
    m_thumb = color;
    update();
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? m_onTint : QColor(0xe9, 0xe9, 0xeb));
    painter.drawRoundedRect(track, radius, radius);
    // The thumb leaves 2 px above and below, so a 31 px widget gives a 30 px track and a 26 px
    // thumb.
    const qreal d = track.height() - 4;
    const qreal x = m_on ? track.right() - 2 - d : track.left() + 2;
    painter.setBrush(m_thumb);
    painter.drawEllipse(QRectF(x, track.top() + 2, d, d));
}

void Switch::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the release come to this widget.
    event->accept();
}

void Switch::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the switch, or while disabled, leaves it unchanged.
    if (!isEnabled() || !rect().contains(event->position().toPoint()))
        return;
    setOn(!m_on);
    emit valueChanged(m_on);
}

} // namespace platform
