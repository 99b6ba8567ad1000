/*
 * Copies the offline read's parameters into one PostQuery and sorts each filter key into
 * categories, tags or an attribute filter.
 */
#include "App/Content/OfflinePostQuery.h"

namespace app {

platform::PostQuery offlinePostQuery(const std::optional<QMap<QString, QStringList>>& filters,
                                     const std::optional<QString>& search,
                                     const std::optional<QStringList>& postIDs, const QString& sort,
                                     std::optional<int> limit, std::optional<int> offset)
{
    platform::PostQuery query;
    if (filters) {
        // QMap iterates in key order, so attribute filters are appended sorted by key, and each
        // reserved key appears at most once.
        for (auto entry = filters->cbegin(); entry != filters->cend(); ++entry) {
            if (entry.key() == QLatin1String("category"))
                query.categoryIds = entry.value();
            else if (entry.key() == QLatin1String("post_tag"))
                query.tagIds = entry.value();
            else
                query.attributeFilters.append({entry.key(), entry.value()});
        }
    }
    if (search)
        query.search = *search;
    if (postIDs)
        query.postIds = *postIDs;
    // An empty or unrecognised sort text leaves the query's default order.
    if (sort == QLatin1String("desc"))
        query.sort = platform::PostSort::CreatedDescending;
    else if (sort == QLatin1String("featured"))
        query.sort = platform::PostSort::Featured;
    // Limit and offset pass through as given, even when only one of them is set.
    query.limit = limit;
    query.offset = offset;
    return query;
}

} // namespace app
