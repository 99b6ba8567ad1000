/*
 * A section-and-item position, ordered by section then item and hashable as a QHash key.
 */
#pragma once

#include <QHashFunctions>
#include <compare>

namespace platform {

struct IndexPath {
    int section = 0;
    int item = 0;

    int row() const { return item; }
    auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.item);
}

} // namespace platform
