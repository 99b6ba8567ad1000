#pragma once

#include "Platform/Store/StoreResult.h"

#include <QSqlDatabase>

namespace platform {

// The tables of the object store and the steps that bring an older store file up to date. The
// schema version is SQLite's user_version; step N takes a store from version N to N + 1.
namespace StoreSchema {

inline constexpr int currentVersion = 2;

StoreResult<int> version(QSqlDatabase& db);
// The stored version when this app can read or migrate it; it fails for a file that is no
// store, or one written by a newer schema. Reads the file without changing it.
StoreResult<int> migratableVersion(QSqlDatabase& db);

// Runs the missing steps up to `targetVersion`, each in its own transaction. A store written by
// a newer schema cannot be migrated and fails.
StoreStatus migrate(QSqlDatabase& db, int targetVersion = currentVersion);

} // namespace StoreSchema
} // namespace platform
