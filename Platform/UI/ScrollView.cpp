/*
 * Wraps a QScrollArea with no frame and no visible bars, whose content widget resizes with it. The
 * content offset is read and written through the two scroll bars' values, and a change in either
 * bar emits didScroll.
 */
#include "Platform/UI/ScrollView.h"

#include <QScrollBar>

namespace platform {

ScrollView::ScrollView(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollView::didScroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ScrollView::didScroll);
}

QPoint ScrollView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollView::setContentOffset(const QPoint& offset)
{
    horizontalScrollBar()->setValue(offset.x());
    // Each bar clamps to its own range, so offsets past the content stop at the edge; changing
    // both coordinates can emit didScroll twice.
    verticalScrollBar()->setValue(offset.y());
}

QSize ScrollView::contentSize() const
{
    return widget() ? widget()->size() : QSize();
}

} // namespace platform
