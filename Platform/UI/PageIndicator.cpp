/*
 * Draws a centred row of dots, one per page with the current one highlighted, and steps the page
 * on a tap on either half of the control; the page count and the current page are clamped to
 * range.
 */
#include "Platform/UI/PageIndicator.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kDot = 7;
constexpr int kGap = 9;
} // namespace

PageIndicator::PageIndicator(QWidget* parent)
    : View(parent)
{
}

void PageIndicator::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Shrinking the count pulls the current page back into range: page 4 of 5 becomes page 2 of 3.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    updateGeometry();
    update();
}

void PageIndicator::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageIndicator::setColors(const QColor& page, const QColor& current)
{
    m_pageColor = page;
    m_currentColor = current;
    update();
}

QSize PageIndicator::sizeHint() const
{
    // Dots plus gaps plus 16 of padding: 3 pages give 3*16-9+16 = 55 wide.
    return QSize(qMax(0, m_pages * (kDot + kGap) - kGap) + 16, 26);
}

void PageIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_pages == 0 || (hidesForSinglePage && m_pages == 1))
        return;
    painter.setPen(Qt::NoPen);
    const int total = m_pages * (kDot + kGap) - kGap;
    const qreal x0 = (width() - total) / 2.0;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentColor : m_pageColor);
        painter.drawEllipse(QRectF(x0 + i * (kDot + kGap), (height() - kDot) / 2.0, kDot, kDot));
    }
}

void PageIndicator::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the release come to this widget.
    event->accept();
}

void PageIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    const int before = m_current;
    // A tap on the left half steps back and on the right half steps forward; clamping at either
    // end leaves the page unchanged, so no signal is sent.
    setCurrentPage(m_current + (event->position().x() < width() / 2.0 ? -1 : 1));
    if (m_current != before)
        emit currentPageChanged(m_current);
}

} // namespace platform
