/*
 * Runs every store read and write over one named Qt SQLite connection per context. Statements are
 * prepared once per distinct SQL text and cached, values are bound by position, and each result
 * row goes to a callback before the statement is finished for reuse. Transactions nest through a
 * depth counter: the outer level is a real transaction and inner levels are savepoints. Generic
 * entity operations build SQL from an EntityInfo's column list, while post queries take their
 * WHERE and ORDER BY from PostQuery.
 */
#include "Platform/Store/StoreContext.h"

#include "Platform/Store/TextFolding.h"

#include <QAtomicInteger>
#include <QSqlError>

namespace platform {

namespace {

// Qt keys connections by name, so each context needs its own name; the atomic counter keeps names
// distinct when contexts are made on several threads.
QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zeph-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}

// pk is not in the entity's column list, but it may still be matched or sorted on.
bool isColumn(const EntityInfo& entity, const QString& column)
{
    return column == QLatin1String("pk") || entity.hasColumn(column);
}

// pk comes first, then the entity columns in declared order, which is the order fromRow reads
// them. The prefix is "p." when the query joins other tables.
QString selectList(const EntityInfo& entity, const QString& prefix)
{
    QStringList columns{prefix + QStringLiteral("pk")};
    for (const QString& column : entity.columns) {
        columns << prefix + column;
    }
    return columns.join(QStringLiteral(", "));
}

// SQLite needs LIMIT before OFFSET, so an offset alone is sent with limit -1, meaning no limit:
// offset 20 alone binds -1 and 20. Both values go after any earlier bindings.
QString paging(std::optional<int> limit, std::optional<int> offset, QVariantList& bindings)
{
    if (!limit && !offset) {
        return {};
    }
    bindings << (limit ? *limit : -1) << (offset ? *offset : 0);
    return QStringLiteral(" LIMIT ? OFFSET ?");
}

// The WHERE part of a generic fetch; column names are checked against the entity, so only
// values (always bound) come from the caller.
StoreResult<QString> whereFor(const EntityInfo& entity, const FetchRequest& request, QVariantList& bindings)
{
    QStringList parts;
    if (!request.matchColumn.isEmpty()) {
        if (!isColumn(entity, request.matchColumn)) {
            return storeFailure<QString>(
                {entity.name + QStringLiteral(" has no column ") + request.matchColumn});
        }
        parts << request.matchColumn + QStringLiteral(" = ?");
        bindings << request.matchValue;
    }
    if (!request.containsColumn.isEmpty()) {
        // Text search runs against the derived <column>_folded copy, so a column without one is
        // refused.
        const QString folded = request.containsColumn + QStringLiteral("_folded");
        if (!entity.hasColumn(folded)) {
            return storeFailure<QString>(
                {entity.name + QStringLiteral(" has no searchable column ") + request.containsColumn});
        }
        parts << folded + QStringLiteral(" LIKE ? ESCAPE '\\'");
        bindings << TextFolding::containsPattern(request.containsText);
    }
    return storeSuccess(parts.isEmpty() ? QString()
                                        : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")));
}

} // namespace

StoreContext::StoreContext(const QString& filePath)
    : m_connectionName(nextConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath);
    // The failure is kept, and run returns it for every later call instead of touching the
    // unopened handle.
    if (!m_db.open()) {
        m_openStatus = StoreStatus::failure(m_db.lastError());
        return;
    }
    // Other connections (the background context) may hold the file briefly: wait instead of failing.
    // NORMAL sync is safe in write-ahead mode; at worst a cache loses its last commit on power loss.
    // Reads through a memory map spare a system call per page when a search scans the posts; a
    // 16 MB page cache keeps a batch of posts from spilling to the log before its commit.
    QSqlQuery pragmas(m_db);
    if (!pragmas.exec(QStringLiteral("PRAGMA foreign_keys = ON")) ||
        !pragmas.exec(QStringLiteral("PRAGMA busy_timeout = 5000")) ||
        !pragmas.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        !pragmas.exec(QStringLiteral("PRAGMA mmap_size = 268435456")) ||
        !pragmas.exec(QStringLiteral("PRAGMA cache_size = -16384"))) {
        m_openStatus = StoreStatus::failure(pragmas.lastError());
    }
}

StoreContext::~StoreContext()
{
    // Cached statements are dropped and the handle is released before removeDatabase, because Qt's
    // removeDatabase expects no query or QSqlDatabase copy to still use the connection.
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

StoreStatus StoreContext::begin()
{
    // Depth 0 opens a real transaction; depth n opens savepoint "level<n>". For example, begin
    // then begin gives a transaction plus SAVEPOINT level1 at depth 2. Depth grows only when the
    // step succeeds.
    const StoreStatus status =
        m_depth == 0 ? (m_db.transaction() ? StoreStatus{} : StoreStatus::failure(m_db.lastError()))
                     : run(QStringLiteral("SAVEPOINT level%1").arg(m_depth), {});
    if (status.ok()) {
        ++m_depth;
    }
    return status;
}

StoreStatus StoreContext::commit()
{
    if (m_depth == 0) {
        return {QStringLiteral("no transaction to commit")};
    }
    // At depth 2, RELEASE level1 folds the savepoint into the outer transaction; at depth 1 the
    // transaction commits to the file. Depth drops only on success, so a failed commit can still
    // be rolled back.
    const StoreStatus status = m_depth == 1
                                   ? (m_db.commit() ? StoreStatus{} : StoreStatus::failure(m_db.lastError()))
                                   : run(QStringLiteral("RELEASE level%1").arg(m_depth - 1), {});
    if (status.ok()) {
        --m_depth;
    }
    return status;
}

void StoreContext::rollback()
{
    if (m_depth == 0) {
        return;
    }
    // Depth drops before the statements run, so it stays in step even though their errors are
    // ignored. ROLLBACK TO leaves the savepoint open, so it is released as well and the outer
    // transaction keeps running.
    --m_depth;
    if (m_depth == 0) {
        m_db.rollback();
    } else {
        run(QStringLiteral("ROLLBACK TO level%1").arg(m_depth), {});
        run(QStringLiteral("RELEASE level%1").arg(m_depth), {});
    }
}

QSqlQuery* StoreContext::prepared(const QString& sql, QString* error)
{
    // Statements are cached by exact SQL text, so calls that differ only in values reuse one
    // prepared query. Forward-only means rows are not kept for scrolling back.
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            *error = StoreStatus::failure(query.lastError()).error;
            return nullptr;
        }
        found = m_statements.insert(sql, query);
    }
    return &found.value();
}

StoreStatus StoreContext::run(const QString& sql, const QVariantList& bindings,
                              const std::function<void(const QSqlQuery&)>& onRow, ObjectId* insertedId)
{
    if (!m_openStatus.ok()) {
        return m_openStatus;
    }
    QString error;
    QSqlQuery* query = prepared(sql, &error);
    if (!query) {
        return {error};
    }
    // Bindings are positional and must follow the order of the ? marks in the SQL.
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        query->bindValue(int(i), bindings.at(i));
    }
    if (!query->exec()) {
        const StoreStatus failed = StoreStatus::failure(query->lastError());
        // finish() resets the cached statement so its next use starts clean; this happens on
        // failure as well as on success.
        query->finish();
        return failed;
    }
    if (onRow) {
        while (query->next()) {
            onRow(*query);
        }
    }
    // Only meaningful after an INSERT.
    if (insertedId) {
        *insertedId = query->lastInsertId().toLongLong();
    }
    query->finish();
    return {};
}

StoreResult<ObjectId> StoreContext::insertValues(const EntityInfo& entity, const QVariantList& values)
{
    // pk is left out so SQLite assigns it. Values must come in entity column order, as
    // columnValues gives them.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(entity.name, entity.columns.join(QStringLiteral(", ")), placeholders(entity.columns.size()));
    ObjectId inserted = 0;
    const StoreStatus status = run(sql, values, {}, &inserted);
    return status.ok() ? storeSuccess(inserted) : storeFailure<ObjectId>(status);
}

StoreStatus StoreContext::updateValues(const EntityInfo& entity, ObjectId objectId,
                                       const QVariantList& values)
{
    QStringList assignments;
    for (const QString& column : entity.columns) {
        assignments << column + QStringLiteral(" = ?");
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE pk = ?")
                            .arg(entity.name, assignments.join(QStringLiteral(", ")));
    // The pk value is appended last to match the "WHERE pk = ?" that follows the SET list.
    return run(sql, QVariantList(values) << objectId);
}

StoreStatus StoreContext::select(const EntityInfo& entity, const FetchRequest& request,
                                 const std::function<void(RowReader&)>& onRow)
{
    QVariantList bindings;
    const StoreResult<QString> where = whereFor(entity, request, bindings);
    if (!where.ok()) {
        return where;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(entity, {}), entity.name) + where.value;
    if (!request.sortColumn.isEmpty()) {
        // Column names cannot be bound, so the sort column is checked against the entity before it
        // enters the text.
        if (!isColumn(entity, request.sortColumn)) {
            return {entity.name + QStringLiteral(" has no column ") + request.sortColumn};
        }
        const QString direction = request.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        // pk breaks ties in the same direction, which keeps paged fetches stable.
        sql += QStringLiteral(" ORDER BY ") + request.sortColumn + direction + QStringLiteral(", pk") +
               direction;
    }
    sql += paging(request.limit, request.offset, bindings);
    return run(sql, bindings, [&onRow](const QSqlQuery& query) {
        RowReader row(query);
        onRow(row);
    });
}

StoreStatus StoreContext::selectObjects(const EntityInfo& entity, const QList<ObjectId>& objectIds,
                                        const std::function<void(RowReader&)>& onRow)
{
    // An empty list succeeds at once, without building an "IN ()" that SQLite would reject. Rows
    // come back in pk order, not in the order of objectIds.
    if (objectIds.isEmpty()) {
        return {};
    }
    QVariantList bindings;
    for (ObjectId id : objectIds) {
        bindings << id;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE pk IN (%3) ORDER BY pk")
                            .arg(selectList(entity, {}), entity.name, placeholders(objectIds.size()));
    return run(sql, bindings, [&onRow](const QSqlQuery& query) {
        RowReader row(query);
        onRow(row);
    });
}

StoreResult<int> StoreContext::countRows(const EntityInfo& entity, const FetchRequest& request)
{
    QVariantList bindings;
    const StoreResult<QString> where = whereFor(entity, request, bindings);
    if (!where.ok()) {
        return storeFailure<int>(where);
    }
    int total = 0;
    const StoreStatus status =
        run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(entity.name) + where.value, bindings,
            [&total](const QSqlQuery& row) { total = row.value(0).toInt(); });
    return status.ok() ? storeSuccess(total) : storeFailure<int>(status);
}

StoreStatus StoreContext::remove(const EntityInfo& entity, ObjectId objectId)
{
    return run(QStringLiteral("DELETE FROM %1 WHERE pk = ?").arg(entity.name), {objectId});
}

StoreStatus StoreContext::deleteAll(const EntityInfo& entity)
{
    return run(QStringLiteral("DELETE FROM %1").arg(entity.name), {});
}

StoreStatus StoreContext::deleteContentHolder(ObjectId holder)
{
    // Values go first, then items, then the holder, so children are removed before the rows they
    // refer to. Each step runs only if the previous one succeeded, and earlier deletions stay
    // unless the caller's transaction is rolled back.
    StoreStatus status = run(QStringLiteral("DELETE FROM CDContentValue WHERE contentItem IN "
                                            "(SELECT pk FROM CDContentItem WHERE postContent = ?)"),
                             {holder});
    if (status.ok()) {
        status = run(QStringLiteral("DELETE FROM CDContentItem WHERE postContent = ?"), {holder});
    }
    if (status.ok()) {
        status = remove(CDPostContent::entity(), holder);
    }
    return status;
}

StoreStatus StoreContext::link(Relation relation, ObjectId from, ObjectId to)
{
    const RelationInfo& info = relationInfo(relation);
    // INSERT OR IGNORE turns a link that breaks a uniqueness constraint into a no-op rather than a
    // failure.
    return run(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?, ?)")
                   .arg(info.table, info.fromColumn, info.toColumn),
               {from, to});
}

StoreStatus StoreContext::unlinkAll(Relation relation, ObjectId from)
{
    const RelationInfo& info = relationInfo(relation);
    return run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(info.table, info.fromColumn), {from});
}

StoreResult<QList<ObjectId>> StoreContext::linkedIds(const QString& sql, ObjectId id)
{
    QList<ObjectId> ids;
    const StoreStatus status =
        run(sql, {id}, [&ids](const QSqlQuery& row) { ids << row.value(0).toLongLong(); });
    return status.ok() ? storeSuccess(ids) : storeFailure<QList<ObjectId>>(status);
}

StoreResult<QList<ObjectId>> StoreContext::related(Relation relation, ObjectId from)
{
    const RelationInfo& info = relationInfo(relation);
    // Ids come back sorted ascending; inverseRelated does the same with the columns swapped.
    return linkedIds(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                         .arg(info.toColumn, info.table, info.fromColumn),
                     from);
}

StoreResult<QList<ObjectId>> StoreContext::inverseRelated(Relation relation, ObjectId to)
{
    const RelationInfo& info = relationInfo(relation);
    return linkedIds(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                         .arg(info.fromColumn, info.table, info.toColumn),
                     to);
}

StoreResult<QList<CDPost>> StoreContext::fetchPosts(const PostQuery& query)
{
    const PostQuery::Condition condition = query.condition();
    QVariantList bindings = condition.bindings;
    QString sql =
        QStringLiteral("SELECT %1 FROM CDPost p").arg(selectList(CDPost::entity(), QStringLiteral("p.")));
    if (!condition.sql.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition.sql;
    }
    // Paging values are appended after the condition's values, matching the order of their
    // placeholders.
    sql += QStringLiteral(" ORDER BY ") + query.orderBy() + paging(query.limit, query.offset, bindings);
    QList<CDPost> posts;
    const StoreStatus status = run(sql, bindings, [&posts](const QSqlQuery& result) {
        RowReader row(result);
        posts << CDPost::fromRow(row);
    });
    return status.ok() ? storeSuccess(posts) : storeFailure<QList<CDPost>>(status);
}

StoreResult<int> StoreContext::countPosts(const PostQuery& query)
{
    const PostQuery::Condition condition = query.condition();
    // The same condition without paging, so the count covers every matching post.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM CDPost p");
    if (!condition.sql.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition.sql;
    }
    int total = 0;
    const StoreStatus status =
        run(sql, condition.bindings, [&total](const QSqlQuery& row) { total = row.value(0).toInt(); });
    return status.ok() ? storeSuccess(total) : storeFailure<int>(status);
}

} // namespace platform
