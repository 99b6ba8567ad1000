#pragma once

#include "App/Content/Post.h"
#include "Platform/Core/Console.h"
#include "Platform/Store/StoreContext.h"

#include <QStringList>
#include <utility>

namespace app {

// Writes posts and post-list attributes into one store context, each post or attribute in a
// transaction of its own, with the console lines the store's users read.
class PostStoreWriter {
public:
    explicit PostStoreWriter(platform::StoreContext& context)
        : m_context(context)
    {
    }

    void saveAttribute(const Attribute& attribute);
    // Replaces the post's blocks and its attribute, category and tag links with the current ones.
    void savePost(const Post& post);

    // The stored search text of a block: the text of "title", "paragraph", "heading" and "code"
    // blocks, empty for every other kind.
    static QString blockText(const Content& block);

    // One line per record saved; the caller prints them once the batch holding them is on disk.
    QStringList takeSavedLines() { return std::exchange(m_savedLines, {}); }

private:
    platform::StoreStatus writePost(const Post& post, platform::CDPost& row);
    platform::StoreStatus replaceContent(const Post& post, const platform::CDPost& row);
    platform::StoreStatus linkAttributes(const Post& post, const platform::CDPost& row);
    platform::StoreStatus linkCategories(const Post& post, const platform::CDPost& row);
    platform::StoreStatus linkTags(const Post& post, const platform::CDPost& row);

    // Finds the shared row by id (the empty text for none) or creates it, lets `apply` set its
    // fields and stores it. A failed lookup is printed with `fetchFailure` and skipped: `stored`
    // stays 0 and the status is still good. Any other failure is the status.
    template <class T, class Apply>
    platform::StoreStatus storeShared(const std::optional<QString>& id, const QString& fetchFailure,
                                      Apply apply, platform::ObjectId* stored = nullptr)
    {
        platform::StoreResult<QList<T>> found = m_context.fetchById<T>(id.value_or(QString()));
        if (!found.ok()) {
            platform::Console::print(fetchFailure + found.error);
            return {};
        }
        T row = found.value.isEmpty() ? T() : found.value.first();
        row.id = id.value_or(QString());
        apply(row);
        const platform::StoreStatus status = m_context.save(row);
        if (status.ok() && stored)
            *stored = row.objectId;
        return status;
    }

    // Replaces the post's links of one kind with links to the records' rows, each record's row
    // found or created by its id.
    template <class T, class R, class Apply>
    platform::StoreStatus relinkRecords(const QList<R>& records, platform::Relation relation,
                                        platform::ObjectId post, const QString& fetchFailure, Apply apply)
    {
        // Re-saving a post replaces its links, so filters never find it under a category or tag
        // it no longer lists.
        platform::StoreStatus status = m_context.unlinkAll(relation, post);
        for (qsizetype i = 0; status.ok() && i < records.size(); ++i) {
            const R& record = records.at(i);
            platform::ObjectId stored = 0;
            status = storeShared<T>(
                record.id, fetchFailure, [&](T& row) { apply(row, record); }, &stored);
            if (status.ok() && stored != 0)
                status = m_context.link(relation, post, stored);
        }
        return status;
    }

    platform::StoreContext& m_context;
    QStringList m_savedLines;
};

} // namespace app
