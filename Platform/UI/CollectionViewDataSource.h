/*
 * Declares the interface a collection view asks for its data: section and item counts, a cell for
 * each index path, and optional supplementary views.
 */
#pragma once

#include "Platform/UI/IndexPath.h"

#include <QString>

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    // Defaults to a single section.
    virtual int numberOfSections(CollectionView*) { return 1; }
    virtual int numberOfItems(CollectionView* collectionView, int section) = 0;
    // Usually a cell from collectionView->dequeueReusableCell().
    virtual CollectionViewCell* cellForItem(CollectionView* collectionView, const IndexPath& indexPath) = 0;
    // The default answers null for every kind and index path, so overriding is needed only when
    // supplementary views exist.
    virtual CollectionReusableView* viewForSupplementaryElement(CollectionView*, const QString& kind,
                                                                const IndexPath& indexPath)
    {
        Q_UNUSED(kind);
        Q_UNUSED(indexPath);
        return nullptr;
    }
};

} // namespace platform
