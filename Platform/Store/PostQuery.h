#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace platform {

enum class PostSort {
    CreatedAscending,
    CreatedDescending,
    Featured, // featured first, then by post id, so pages never repeat or skip a post
};

// A filtered, searched, sorted and paged read of stored posts. Every part is optional; an absent
// list filters nothing, a present but empty one matches no post.
struct PostQuery {
    std::optional<QStringList> categoryIds;
    std::optional<QStringList> tagIds;
    // Attribute id -> ids of its values: the post has the attribute and any of the values.
    QList<QPair<QString, QStringList>> attributeFilters;
    // Found in the title, description, title/paragraph/heading block texts, tag and category
    // names and attribute (value) labels, ignoring case and diacritics.
    QString search;
    QStringList postIds; // empty: any post
    PostSort sort = PostSort::CreatedAscending;
    std::optional<int> limit;
    std::optional<int> offset;

    // The WHERE condition over the post table aliased "p" (empty when nothing filters) and its
    // values, in placeholder order.
    struct Condition {
        QString sql;
        QVariantList bindings;
    };
    Condition condition() const;
    QString orderBy() const;
};

} // namespace platform
