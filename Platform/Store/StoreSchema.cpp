#include "Platform/Store/StoreSchema.h"

#include "Platform/Store/TextFolding.h"

#include <QSqlQuery>
#include <functional>

namespace platform::StoreSchema {

namespace {

// Each statement runs on a fresh query, and a failure becomes the driver's error text, or the
// generic text when the driver gives none.
StoreStatus exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        return StoreStatus::failure(query.lastError());
    }
    return {};
}

// Statements already run stay applied; only the caller's transaction rollback in runStep undoes
// them.
StoreStatus execAll(QSqlDatabase& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        if (StoreStatus status = exec(db, sql); !status.ok()) {
            return status;
        }
    }
    return {};
}

// To-one references are nulled when their target goes, so emptying one entity leaves the rows
// of the others; link rows go with either end.
StoreStatus createTables(QSqlDatabase& db)
{
    // Each link table is WITHOUT ROWID with the pair as its primary key, so a post and a target
    // can be linked only once. id columns default to the empty string instead of NULL, and the
    // indexes cover id lookups plus the reverse side of each reference.
    return execAll(
        db,
        {
            QStringLiteral(
                "CREATE TABLE CDPost (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', title TEXT, "
                "slug TEXT, descriptionText TEXT, jsonData BLOB, createdAt INTEGER, "
                "isFeatured INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral(
                "CREATE TABLE CDPage (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', jsonData BLOB)"),
            QStringLiteral(
                "CREATE TABLE CDTag (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', jsonData BLOB, "
                "name TEXT, slug TEXT)"),
            QStringLiteral("CREATE TABLE CDCategory (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', "
                           "jsonData BLOB, name TEXT)"),
            QStringLiteral("CREATE TABLE CDAttributes (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', "
                           "label TEXT)"),
            QStringLiteral(
                "CREATE TABLE CDAttributesValue (pk INTEGER PRIMARY KEY, id TEXT NOT NULL DEFAULT '', "
                "label TEXT, attribute INTEGER REFERENCES CDAttributes(pk) ON DELETE SET NULL)"),
            QStringLiteral("CREATE TABLE CDPostContent (pk INTEGER PRIMARY KEY, "
                           "post INTEGER REFERENCES CDPost(pk) ON DELETE SET NULL)"),
            QStringLiteral("CREATE TABLE CDContentItem (pk INTEGER PRIMARY KEY, itemType TEXT, "
                           "postContent INTEGER REFERENCES CDPostContent(pk) ON DELETE SET NULL)"),
            QStringLiteral("CREATE TABLE CDContentValue (pk INTEGER PRIMARY KEY, value TEXT, "
                           "contentItem INTEGER UNIQUE REFERENCES CDContentItem(pk) ON DELETE SET NULL)"),
            QStringLiteral("CREATE TABLE CDPost_categories ("
                           "post INTEGER NOT NULL REFERENCES CDPost(pk) ON DELETE CASCADE, "
                           "category INTEGER NOT NULL REFERENCES CDCategory(pk) ON DELETE CASCADE, "
                           "PRIMARY KEY (post, category)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE CDPost_tags ("
                           "post INTEGER NOT NULL REFERENCES CDPost(pk) ON DELETE CASCADE, "
                           "tag INTEGER NOT NULL REFERENCES CDTag(pk) ON DELETE CASCADE, "
                           "PRIMARY KEY (post, tag)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE CDPost_attributes ("
                           "post INTEGER NOT NULL REFERENCES CDPost(pk) ON DELETE CASCADE, "
                           "attribute INTEGER NOT NULL REFERENCES CDAttributes(pk) ON DELETE CASCADE, "
                           "PRIMARY KEY (post, attribute)) WITHOUT ROWID"),
            QStringLiteral(
                "CREATE TABLE CDPost_attributesValue ("
                "post INTEGER NOT NULL REFERENCES CDPost(pk) ON DELETE CASCADE, "
                "attributesValue INTEGER NOT NULL REFERENCES CDAttributesValue(pk) ON DELETE CASCADE, "
                "PRIMARY KEY (post, attributesValue)) WITHOUT ROWID"),
            QStringLiteral("CREATE INDEX CDPost_id ON CDPost(id)"),
            QStringLiteral("CREATE INDEX CDPage_id ON CDPage(id)"),
            QStringLiteral("CREATE INDEX CDTag_id ON CDTag(id)"),
            QStringLiteral("CREATE INDEX CDCategory_id ON CDCategory(id)"),
            QStringLiteral("CREATE INDEX CDAttributes_id ON CDAttributes(id)"),
            QStringLiteral("CREATE INDEX CDAttributesValue_id ON CDAttributesValue(id)"),
            QStringLiteral("CREATE INDEX CDAttributesValue_attribute ON CDAttributesValue(attribute)"),
            QStringLiteral("CREATE INDEX CDPostContent_post ON CDPostContent(post)"),
            QStringLiteral("CREATE INDEX CDContentItem_postContent ON CDContentItem(postContent)"),
            QStringLiteral("CREATE INDEX CDPost_categories_category ON CDPost_categories(category)"),
            QStringLiteral("CREATE INDEX CDPost_tags_tag ON CDPost_tags(tag)"),
            QStringLiteral("CREATE INDEX CDPost_attributes_attribute ON CDPost_attributes(attribute)"),
            QStringLiteral(
                "CREATE INDEX CDPost_attributesValue_value ON CDPost_attributesValue(attributesValue)"),
        });
}

// Case- and accent-insensitive search: a folded copy of every searched text, filled in for the
// rows a version-1 store already holds.
StoreStatus addFoldedColumns(QSqlDatabase& db)
{
    // Seven (table, column) pairs get a "_folded" twin. A store already at version 2 never runs
    // this step again, so a later edit to this list does not reach it.
    const QList<std::pair<QString, QString>> searched{
        {QStringLiteral("CDPost"), QStringLiteral("title")},
        {QStringLiteral("CDPost"), QStringLiteral("descriptionText")},
        {QStringLiteral("CDTag"), QStringLiteral("name")},
        {QStringLiteral("CDCategory"), QStringLiteral("name")},
        {QStringLiteral("CDAttributes"), QStringLiteral("label")},
        {QStringLiteral("CDAttributesValue"), QStringLiteral("label")},
        {QStringLiteral("CDContentValue"), QStringLiteral("value")},
    };
    for (const auto& [table, column] : searched) {
        // For example, "title" gets the twin "title_folded".
        const QString foldedColumn = column + QStringLiteral("_folded");
        // ADD COLUMN leaves every existing row NULL in the new column, which is why the loop below
        // fills it row by row.
        if (StoreStatus status =
                exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, foldedColumn));
            !status.ok()) {
            return status;
        }
        QSqlQuery rows(db);
        // Rows whose text is NULL are read too: toString gives an empty string, fold keeps it
        // empty, so those rows get "" rather than NULL.
        if (!rows.exec(QStringLiteral("SELECT pk, %1 FROM %2").arg(column, table))) {
            return StoreStatus::failure(rows.lastError());
        }
        QSqlQuery update(db);
        // One prepared statement serves every row; the two bind values go in placeholder order,
        // folded text first and pk second.
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE pk = ?").arg(table, foldedColumn));
        while (rows.next()) {
            update.addBindValue(TextFolding::fold(rows.value(1).toString()));
            update.addBindValue(rows.value(0));
            if (!update.exec()) {
                return StoreStatus::failure(update.lastError());
            }
        }
    }
    // These indexes belong to the same version-2 transaction, so they exist exactly when the
    // folded columns do.
    return execAll(db, {QStringLiteral("CREATE INDEX CDPost_createdAt ON CDPost(createdAt)"),
                        QStringLiteral("CREATE INDEX CDPost_featured ON CDPost(isFeatured, id)")});
}

// Entry N is the step from version N to N + 1; the static_assert stops the build when
// currentVersion changes until this list is revisited.
const QList<std::function<StoreStatus(QSqlDatabase&)>>& steps()
{
    static const QList<std::function<StoreStatus(QSqlDatabase&)>> all{createTables, addFoldedColumns};
    static_assert(currentVersion == 2, "add the step for the new version");
    return all;
}

// For from = 1, addFoldedColumns runs and user_version becomes 2 in one transaction, so an error
// between them cannot leave the columns added while the file still says version 1.
StoreStatus runStep(QSqlDatabase& db, int from)
{
    if (!db.transaction()) {
        return StoreStatus::failure(db.lastError());
    }
    StoreStatus status = steps().at(from)(db);
    if (status.ok()) {
        // The new version is written inside the same transaction as the step, before the commit.
        status = exec(db, QStringLiteral("PRAGMA user_version = %1").arg(from + 1));
    }
    if (status.ok() && !db.commit()) {
        status = StoreStatus::failure(db.lastError());
    }
    // One rollback covers a failed step, a failed version write and a failed commit; its own
    // result is ignored, so the first error is the one reported.
    if (!status.ok()) {
        db.rollback();
    }
    return status;
}

} // namespace

// A new, empty SQLite file reports user_version 0, which makes migrate run every step starting
// with createTables.
StoreResult<int> version(QSqlDatabase& db)
{
    QSqlQuery query(db);
    // A failed exec and a missing result row are both failures; when no driver error is set,
    // StoreStatus::failure supplies its generic text.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return storeFailure<int>(StoreStatus::failure(query.lastError()));
    }
    return storeSuccess(query.value(0).toInt());
}

StoreResult<int> migratableVersion(QSqlDatabase& db)
{
    const StoreResult<int> stored = version(db);
    // A failed read passes through unchanged; only a readable version outside 0..currentVersion is
    // refused, for example 3 while currentVersion is 2.
    if (stored.ok() && (stored.value > currentVersion || stored.value < 0)) {
        return storeFailure<int>(
            {QStringLiteral("store schema version %1 is not one this app knows (up to %2)")
                 .arg(stored.value)
                 .arg(currentVersion)});
    }
    return stored;
}

StoreStatus migrate(QSqlDatabase& db, int targetVersion)
{
    const StoreResult<int> stored = migratableVersion(db);
    if (!stored.ok()) {
        return stored;
    }
    // A version-1 store with the default target runs only from = 1. A store already at or above
    // the target runs nothing and succeeds, so there is no downgrade.
    for (int from = stored.value; from < targetVersion; ++from) {
        if (StoreStatus status = runStep(db, from); !status.ok()) {
            // The message names the version the failed step started from; steps committed before
            // it stay committed.
            return {
                QStringLiteral("migrating the store from version %1 failed: %2").arg(from).arg(status.error)};
        }
    }
    return {};
}

} // namespace platform::StoreSchema
