#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {

// The row key of a stored object; 0 means "not stored yet" or "no object".
using ObjectId = qint64;

// One entity's table: its name and its columns after the row key "pk", in the order that
// `columnValues()` and `fromRow()` use.
struct EntityInfo {
    QString name;
    QStringList columns;

    bool hasColumn(const QString& column) const { return columns.contains(column); }
};

// Reads one selected row column by column ("pk" first, then the entity's columns).
class RowReader {
public:
    explicit RowReader(const QSqlQuery& query)
        : m_query(query)
    {
    }
    QVariant next() { return m_query.value(m_index++); }
    QString nextText() { return next().toString(); }
    void skip() { ++m_index; }

private:
    const QSqlQuery& m_query;
    int m_index = 0;
};

// Record entities keep their whole record as JSON in `jsonData` beside the columns they are
// found, filtered and sorted by. Columns ending in "_folded" hold the search form of a text and
// are written from it, never read back.

struct CDPost {
    ObjectId objectId = 0;
    QString id;
    QString title;
    QString slug;
    QString descriptionText;
    QByteArray jsonData;
    QDateTime createdAt;
    bool isFeatured = false;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDPost fromRow(RowReader& row);
    bool operator==(const CDPost&) const = default;
};

struct CDPage {
    ObjectId objectId = 0;
    QString id;
    QByteArray jsonData;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDPage fromRow(RowReader& row);
    bool operator==(const CDPage&) const = default;
};

struct CDTag {
    ObjectId objectId = 0;
    QString id;
    QByteArray jsonData;
    QString name;
    QString slug;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDTag fromRow(RowReader& row);
    bool operator==(const CDTag&) const = default;
};

struct CDCategory {
    ObjectId objectId = 0;
    QString id;
    QByteArray jsonData;
    QString name;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDCategory fromRow(RowReader& row);
    bool operator==(const CDCategory&) const = default;
};

struct CDAttributes {
    ObjectId objectId = 0;
    QString id;
    QString label;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDAttributes fromRow(RowReader& row);
    bool operator==(const CDAttributes&) const = default;
};

// `attribute` is the owning CDAttributes (its `values` are the rows pointing at it).
struct CDAttributesValue {
    ObjectId objectId = 0;
    QString id;
    QString label;
    ObjectId attribute = 0;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDAttributesValue fromRow(RowReader& row);
    bool operator==(const CDAttributesValue&) const = default;
};

// The holder of one post's blocks; identity is the object itself (no `id`).
struct CDPostContent {
    ObjectId objectId = 0;
    ObjectId post = 0;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDPostContent fromRow(RowReader& row);
    bool operator==(const CDPostContent&) const = default;
};

struct CDContentItem {
    ObjectId objectId = 0;
    QString itemType;
    ObjectId postContent = 0;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDContentItem fromRow(RowReader& row);
    bool operator==(const CDContentItem&) const = default;
};

// At most one value per item: `contentItem` is unique.
struct CDContentValue {
    ObjectId objectId = 0;
    QString value;
    ObjectId contentItem = 0;

    static const EntityInfo& entity();
    QVariantList columnValues() const;
    static CDContentValue fromRow(RowReader& row);
    bool operator==(const CDContentValue&) const = default;
};

// The nine entities in the order the wipe empties them.
QList<const EntityInfo*> allEntities();

// To-many relationships kept in link tables; both directions are read from the same rows, so
// setting one side sets its inverse.
enum class Relation {
    PostCategories,      // CDPost.categories / CDCategory.posts
    PostTags,            // CDPost.tags / CDTag.posts
    PostAttributes,      // CDPost.attributes / CDAttributes.posts
    PostAttributesValue, // CDPost.attributesValue / CDAttributesValue.posts
};

struct RelationInfo {
    QString table;
    QString fromColumn;
    QString toColumn;
};

const RelationInfo& relationInfo(Relation relation);

} // namespace platform
