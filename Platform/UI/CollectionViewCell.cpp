/*
 * Creates the cell's content view as a child and stretches it over the whole cell on each resize.
 */
#include "Platform/UI/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell(QWidget* parent)
    : CollectionReusableView(parent)
    , m_contentView(new View(this))
{
}

void CollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionReusableView::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

} // namespace platform
