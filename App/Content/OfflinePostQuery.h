#pragma once

#include "Platform/Store/PostQuery.h"

#include <QMap>

namespace app {

// The store query for the post lists' offline read: "category" and "post_tag" filter on linked
// categories and tags, every other filter key is an attribute id with the ids of its values; an
// empty search or id list filters nothing; "desc" sorts newest first, "featured" featured first,
// anything else oldest first.
platform::PostQuery offlinePostQuery(const std::optional<QMap<QString, QStringList>>& filters,
                                     const std::optional<QString>& search,
                                     const std::optional<QStringList>& postIDs, const QString& sort,
                                     std::optional<int> limit, std::optional<int> offset);

} // namespace app
