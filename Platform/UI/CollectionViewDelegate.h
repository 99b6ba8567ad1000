/*
 * Declares the collection view's optional hooks: sizing answers that a layout such as FlowLayout
 * consults before its own properties, display and selection notifications, and scroll events. Each
 * method has a default that does nothing or answers nullopt, so a subclass overrides only what it
 * needs.
 */
#pragma once

#include "Platform/UI/IndexPath.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionViewLayout;
class CollectionReusableView;

// Every answer is optional: nullopt leaves the layout's own value.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;

    // FlowLayout calls this once for every item on each prepare(), so it runs on every reload,
    // batch update and resize and should be cheap.
    virtual std::optional<QSizeF> sizeForItem(CollectionView*, CollectionViewLayout*, const IndexPath&)
    {
        return {};
    }
    virtual std::optional<QMarginsF> insetForSection(CollectionView*, CollectionViewLayout*, int)
    {
        return {};
    }
    virtual std::optional<qreal> minimumLineSpacing(CollectionView*, CollectionViewLayout*, int)
    {
        return {};
    }
    virtual std::optional<qreal> minimumInteritemSpacing(CollectionView*, CollectionViewLayout*, int)
    {
        return {};
    }
    // FlowLayout skips a header whose length along the scroll axis is zero or less, so answering a
    // zero size hides that section's header.
    virtual std::optional<QSizeF> referenceSizeForHeader(CollectionView*, CollectionViewLayout*, int)
    {
        return {};
    }
    virtual std::optional<QSizeF> referenceSizeForFooter(CollectionView*, CollectionViewLayout*, int)
    {
        return {};
    }

    virtual void willDisplay(CollectionView*, CollectionViewCell*, const IndexPath&) {}
    virtual void didEndDisplaying(CollectionView*, CollectionViewCell*, const IndexPath&) {}
    virtual void willDisplaySupplementaryView(CollectionView*, CollectionReusableView*, const QString&,
                                              const IndexPath&)
    {
    }
    // Defaults to true, so every item is selectable unless overridden.
    virtual bool shouldSelectItem(CollectionView*, const IndexPath&) { return true; }
    virtual void didSelectItem(CollectionView*, const IndexPath&) {}
    virtual void didScroll(CollectionView*) {}
    virtual void didEndDecelerating(CollectionView*) {}
};

} // namespace platform
