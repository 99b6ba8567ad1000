#pragma once

#include "Platform/UI/LayoutAttributes.h"

#include <QSizeF>
#include <optional>
#include <vector>

namespace platform {

class CollectionView;

// Places a collection view's elements. prepare() runs after every invalidation (reload, batch
// update, resize); the queries after it must be cheap, they run on every scroll.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    CollectionView* collectionView() const { return m_collectionView; }

    virtual void prepare() = 0;
    virtual QSizeF collectionViewContentSize() const = 0;
    // Elements whose frames meet rect; nullopt when there are none.
    virtual std::optional<std::vector<LayoutAttributes>>
    layoutAttributesForElements(const QRectF& rect) const = 0;
    virtual std::optional<LayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const = 0;
    // Horizontal layouts scroll sideways.
    virtual bool scrollsHorizontally() const { return false; }

private:
    friend class CollectionView;
    CollectionView* m_collectionView = nullptr;
};

} // namespace platform
