/*
 * Draws a 270-degree arc that a 50 ms timer turns by 30 degrees per tick, one full turn every 12
 * ticks (600 ms). startAnimating shows the view and starts the timer only while
 * Animation::timeScale is above 0, so with animations off it shows a still arc. stopAnimating
 * stops the timer and hides the view when m_hidesWhenStopped is set, and setHidesWhenStopped
 * applies the setting at once while stopped.
 */
#include "Platform/UI/ActivityIndicator.h"

#include "Platform/UI/Animation.h"

#include <QPainter>

namespace platform {

ActivityIndicator::ActivityIndicator(QWidget* parent)
    : View(parent)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    // Mouse events pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts hidden, matching the default of hiding while stopped.
    hide();
}

void ActivityIndicator::startAnimating()
{
    m_animating = true;
    show();
    // A still frame when animations are off keeps screenshots and tests stable.
    if (Animation::timeScale() > 0)
        m_timer.start();
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

void ActivityIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating the view stays shown whatever the setting; it takes effect at the next stop.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // The pen is a tenth of the shorter side but at least 2 px, so the 20×20 default size gives 2
    // px.
    const qreal pen = qMax(2.0, side / 10);
    // Shrinking the square by the pen width keeps the stroke inside the widget.
    QRectF r(0, 0, side - pen, side - pen);
    r.moveCenter(QRectF(rect()).center());
    painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise positive, so negating m_angle
    // moves the start clockwise.
    painter.drawArc(r, -m_angle * 16, 270 * 16);
}

} // namespace platform
