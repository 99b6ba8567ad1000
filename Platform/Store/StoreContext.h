#pragma once

#include "Platform/Store/PostQuery.h"
#include "Platform/Store/StoreEntities.h"
#include "Platform/Store/StoreResult.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <optional>

namespace platform {

// What a generic fetch reads: rows whose `matchColumn` equals `matchValue`, and/or whose text
// column `containsColumn` holds `containsText` (case and diacritics ignored, wildcards literal),
// sorted and paged. Column names are the entity's own; values are always bound.
struct FetchRequest {
    QString matchColumn;
    QVariant matchValue;
    QString containsColumn;
    QString containsText;
    QString sortColumn;
    bool ascending = true;
    std::optional<int> limit;
    std::optional<int> offset;

    static FetchRequest matching(const QString& column, const QVariant& value)
    {
        FetchRequest request;
        request.matchColumn = column;
        request.matchValue = value;
        return request;
    }
};

// One connection to the store file, used on the thread that made it. Writes outside a
// transaction commit one statement at a time.
class StoreContext {
    Q_DISABLE_COPY(StoreContext)
public:
    explicit StoreContext(const QString& filePath);
    ~StoreContext();

    // Whether the file opened as an SQLite database; every operation fails otherwise.
    StoreStatus openStatus() const { return m_openStatus; }
    QSqlDatabase& database() { return m_db; }

    // Transactions nest: an inner one is a savepoint, so one item of a batch can be undone
    // while the batch still reaches the disk in a single commit.
    StoreStatus begin();
    StoreStatus commit();
    void rollback();

    template <typename T> StoreStatus insert(T& row)
    {
        StoreResult<ObjectId> inserted = insertValues(T::entity(), row.columnValues());
        row.objectId = inserted.value;
        return inserted;
    }
    template <typename T> StoreStatus update(const T& row)
    {
        return updateValues(T::entity(), row.objectId, row.columnValues());
    }
    template <typename T> StoreStatus save(T& row) { return row.objectId ? update(row) : insert(row); }

    template <typename T> StoreResult<QList<T>> fetch(const FetchRequest& request = {})
    {
        QList<T> rows;
        const StoreStatus status =
            select(T::entity(), request, [&rows](RowReader& row) { rows << T::fromRow(row); });
        return status.ok() ? storeSuccess(rows) : storeFailure<QList<T>>(status);
    }
    template <typename T> StoreResult<QList<T>> fetchById(const QString& id)
    {
        return fetch<T>(FetchRequest::matching(QStringLiteral("id"), id));
    }
    template <typename T> StoreResult<int> count(const FetchRequest& request = {})
    {
        return countRows(T::entity(), request);
    }
    template <typename T> StoreResult<QList<T>> fetchObjects(const QList<ObjectId>& objectIds)
    {
        QList<T> rows;
        const StoreStatus status =
            selectObjects(T::entity(), objectIds, [&rows](RowReader& row) { rows << T::fromRow(row); });
        return status.ok() ? storeSuccess(rows) : storeFailure<QList<T>>(status);
    }

    // The first row with this id, or a new stored row carrying it.
    template <typename T> StoreResult<T> findOrCreate(const QString& id)
    {
        StoreResult<QList<T>> found = fetchById<T>(id);
        if (!found.ok()) {
            return storeFailure<T>(found);
        }
        if (!found.value.isEmpty()) {
            return storeSuccess(found.value.first());
        }
        T row;
        row.id = id;
        const StoreStatus inserted = insert(row);
        return inserted.ok() ? storeSuccess(row) : storeFailure<T>(inserted);
    }

    StoreStatus remove(const EntityInfo& entity, ObjectId objectId);
    // Every row of one entity, in one statement; links to its rows go with them, the rows of
    // other entities stay.
    StoreStatus deleteAll(const EntityInfo& entity);
    // A post's content holder with its items and their values.
    StoreStatus deleteContentHolder(ObjectId holder);

    StoreStatus link(Relation relation, ObjectId from, ObjectId to);
    StoreStatus unlinkAll(Relation relation, ObjectId from);
    StoreResult<QList<ObjectId>> related(Relation relation, ObjectId from);
    StoreResult<QList<ObjectId>> inverseRelated(Relation relation, ObjectId to);

    StoreResult<QList<CDPost>> fetchPosts(const PostQuery& query);
    // All posts the query's conditions match, without its limit and offset.
    StoreResult<int> countPosts(const PostQuery& query);

private:
    QSqlQuery* prepared(const QString& sql, QString* error);
    StoreStatus run(const QString& sql, const QVariantList& bindings,
                    const std::function<void(const QSqlQuery&)>& onRow = {}, ObjectId* insertedId = nullptr);
    StoreResult<ObjectId> insertValues(const EntityInfo& entity, const QVariantList& values);
    StoreStatus updateValues(const EntityInfo& entity, ObjectId objectId, const QVariantList& values);
    StoreStatus select(const EntityInfo& entity, const FetchRequest& request,
                       const std::function<void(RowReader&)>& onRow);
    StoreStatus selectObjects(const EntityInfo& entity, const QList<ObjectId>& objectIds,
                              const std::function<void(RowReader&)>& onRow);
    StoreResult<int> countRows(const EntityInfo& entity, const FetchRequest& request);
    StoreResult<QList<ObjectId>> linkedIds(const QString& sql, ObjectId id);

    QString m_connectionName;
    QSqlDatabase m_db;
    StoreStatus m_openStatus;
    int m_depth = 0;
    QHash<QString, QSqlQuery> m_statements;
};

} // namespace platform
