/*
 * Wraps a QBoxLayout installed on the view, with zero margins and spacing by default. Each method
 * forwards to the layout, and the axis picks top-to-bottom or left-to-right.
 */
#include "Platform/UI/StackView.h"

#include <QBoxLayout>

namespace platform {

StackView::StackView(Axis axis, QWidget* parent)
    : View(parent)
    , m_layout(
          new QBoxLayout(axis == Axis::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void StackView::addArrangedSubview(QWidget* view)
{
    m_layout->addWidget(view);
}

void StackView::insertArrangedSubview(QWidget* view, int index)
{
    // QBoxLayout puts a widget given a negative index at the end.
    m_layout->insertWidget(index, view);
}

void StackView::removeArrangedSubview(QWidget* view)
{
    // Only takes the widget out of the layout; it stays a child of this view and stays visible.
    m_layout->removeWidget(view);
}

QList<QWidget*> StackView::arrangedSubviews() const
{
    QList<QWidget*> views;
    // Spacers and nested layouts have no widget and are skipped, so indices in this list can
    // differ from layout indices passed to insertArrangedSubview.
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* w = m_layout->itemAt(i)->widget())
            views.append(w);
    return views;
}

void StackView::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
}

void StackView::setAxis(Axis axis)
{
    m_layout->setDirection(axis == Axis::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void StackView::setAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(alignment);
}

void StackView::setLayoutMargins(const QMargins& margins)
{
    m_layout->setContentsMargins(margins);
}

} // namespace platform
