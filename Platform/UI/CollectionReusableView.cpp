/*
 * Constructs the view by passing the parent on to View.
 */
#include "Platform/UI/CollectionReusableView.h"

namespace platform {

CollectionReusableView::CollectionReusableView(QWidget* parent)
    : View(parent)
{
}

} // namespace platform
