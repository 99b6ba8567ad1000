/*
 * Draws a row of equal-width titled segments and tracks one selected index, with -1 meaning none.
 * segmentRect sets the bounds used both for painting and for segmentAt hit tests. A release over
 * another segment selects it and emits selectedIndexChanged, while setSelectedIndex alone never
 * emits.
 */
#include "Platform/UI/SegmentedControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : View(parent)
{
    setBackgroundColor(QColor(0xee, 0xee, 0xef));
    setCornerRadius(8);
    setTitles(titles);
}

void SegmentedControl::setTitles(const QStringList& titles)
{
    m_titles = titles;
    // Keeps the old selection within the new titles: three titles with selection 5 give 2, -1
    // becomes 0 once titles exist, and an empty list gives -1.
    m_selected = titles.isEmpty() ? -1 : qBound(0, m_selected, int(titles.size()) - 1);
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // Indices outside -1 to count-1 are ignored, and -1 clears the selection.
    if (index >= -1 && index < m_titles.size()) {
        m_selected = index;
        update();
    }
}

void SegmentedControl::setColors(const QColor& selectedBackground, const QColor& text,
                                 const QColor& selectedText)
{
    m_selectedBackground = selectedBackground;
    m_text = text;
    m_selectedText = selectedText;
    update();
}

QRect SegmentedControl::segmentRect(int index) const
{
    const int count = int(m_titles.size());
    // Each edge is computed on its own, so segments tile without gaps; a width of 100 with three
    // titles gives widths 33, 33 and 34. Callers loop over the titles, so count is at least 1
    // here.
    const int left = width() * index / count;
    return QRect(left, 0, width() * (index + 1) / count - left, height());
}

int SegmentedControl::segmentAt(const QPoint& point) const
{
    for (int i = 0; i < m_titles.size(); ++i)
        if (segmentRect(i).contains(point))
            return i;
    return -1;
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    for (int i = 0; i < m_titles.size(); ++i) {
        const QRect r = segmentRect(i);
        if (i == m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_selectedBackground);
            painter.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 6, 6);
        }
        painter.setPen(i == m_selected ? m_selectedText : m_text);
        painter.drawText(r, Qt::AlignCenter, m_titles[i]);
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the matching release come to this widget.
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Uses the release position, so a tap that ends outside every segment (-1) or on the current
    // one changes nothing.
    const int index = segmentAt(event->position().toPoint());
    if (index >= 0 && index != m_selected) {
        setSelectedIndex(index);
        emit selectedIndexChanged(index);
    }
}

} // namespace platform
