/*
 * Paints a horizontal bar: a rounded track over the whole widget, then a rounded fill from the
 * left edge whose width is the progress share of the width. Both setters store their values and
 * repaint.
 */
#include "Platform/UI/ProgressView.h"

#include <QPainter>

namespace platform {

ProgressView::ProgressView(QWidget* parent)
    : View(parent)
{
}

void ProgressView::setProgress(qreal progress)
{
    // Clamping keeps the fill inside the track, so 1.4 draws a full bar and -0.2 draws none.
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void ProgressView::setColors(const QColor& track, const QColor& progress)
{
    m_track = track;
    m_tint = progress;
    update();
}

void ProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const qreal radius = r.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_track);
    painter.drawRoundedRect(r, radius, radius);
    painter.setBrush(m_tint);
    // Both shapes use the same radius, so at 0.25 on a 100 px wide bar the fill is 25 px wide.
    painter.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_progress, r.height()), radius, radius);
}

} // namespace platform
