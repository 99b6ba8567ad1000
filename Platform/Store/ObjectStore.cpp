/*
 * Opens the app's SQLite store for the main context, checks that its schema can be migrated,
 * switches on write-ahead logging, then migrates it. When opening fails, the file and its -wal and
 * -shm companions are renamed aside under a timestamped name and one more open is tried on a fresh
 * file. m_status keeps the outcome of the last attempt. Background contexts open their own
 * connection to the same path.
 */
#include "Platform/Store/ObjectStore.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Store/StoreSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QUrl>

namespace platform {

namespace {

// SQLite's companions of a store file in write-ahead mode.
const QStringList companionSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm")};

} // namespace

ObjectStore::ObjectStore(const QString& name, QObject* parent)
    : QObject(parent)
    , m_filePath(filePathFor(name))
{
    AppPaths::ensureDir(QFileInfo(m_filePath).absolutePath());
    m_status = open();
    if (!m_status.ok()) {
        // The view context is released before the rename, so its connection no longer holds the
        // file.
        m_viewContext.reset();
        moveAside(m_status.error);
        // A fresh store, or the same failure when the file could not be moved.
        m_status = open();
    }
    // Only reached as a failure when both attempts failed.
    if (!m_status.ok()) {
        Console::error(QStringLiteral("The object store could not be created at %1: %2")
                           .arg(m_filePath, m_status.error));
        return;
    }
    Console::print(QStringLiteral("Core Data SQLite location: ") +
                   QUrl::fromLocalFile(m_filePath).toString());
}

ObjectStore::~ObjectStore() = default;

QString ObjectStore::filePathFor(const QString& name)
{
    return QDir(AppPaths::dataDir()).filePath(name + QStringLiteral(".sqlite"));
}

std::unique_ptr<BackgroundContext> ObjectStore::newBackgroundContext() const
{
    return std::make_unique<BackgroundContext>(m_filePath);
}

QString ObjectStore::movedAsidePath(const QString& filePath, const QDateTime& when)
{
    const QString base =
        filePath + QStringLiteral(".unreadable-") + when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    // Clashes get "-2", then "-3", and so on, until the name is free.
    for (int counter = 2; QFile::exists(candidate); ++counter) {
        candidate = base + QLatin1Char('-') + QString::number(counter);
    }
    return candidate;
}

StoreStatus ObjectStore::open()
{
    // Replacing the context closes any connection from an earlier attempt.
    m_viewContext = std::make_unique<StoreContext>(m_filePath);
    if (!m_viewContext->openStatus().ok()) {
        return m_viewContext->openStatus();
    }
    // Checked before anything writes, so a file that is moved aside stays as it was found.
    if (const StoreResult<int> stored = StoreSchema::migratableVersion(m_viewContext->database());
        !stored.ok()) {
        return stored;
    }
    // Write-ahead logging lets the background context read while the main one writes.
    QSqlQuery journal(m_viewContext->database());
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next()) {
        return StoreStatus::failure(journal.lastError());
    }
    // Releases the statement before migration uses the same connection.
    journal.finish();
    return StoreSchema::migrate(m_viewContext->database());
}

void ObjectStore::moveAside(const QString& reason)
{
    const QString target = movedAsidePath(m_filePath, QDateTime::currentDateTimeUtc());
    // When the rename fails, the file stays in place and the second open meets the same failure.
    if (!QFile::rename(m_filePath, target)) {
        Console::error(
            QStringLiteral("The object store at %1 could not be read (%2) nor moved aside; it is kept")
                .arg(m_filePath, reason));
        return;
    }
    Console::error(
        QStringLiteral("The object store at %1 could not be read (%2); moved aside to %3, starting empty")
            .arg(m_filePath, reason, target));
    // The companions follow the main file so that SQLite does not apply an old write-ahead log to
    // the fresh store; failures to rename them are ignored.
    for (const QString& suffix : companionSuffixes) {
        if (QFile::exists(m_filePath + suffix)) {
            QFile::rename(m_filePath + suffix, target + suffix);
        }
    }
}

} // namespace platform
