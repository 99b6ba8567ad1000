/*
 * Keeps the dashboard file on disk through a pool limited to one thread. writeDashboard resolves
 * the path on the caller's thread and queues writeFile, which creates the folder, writes the body
 * and prints any failure to the console. clearDashboardCache first drains that pool with
 * waitForWrites, so the removal comes after every write queued before it.
 */
#include "App/Content/DiskCache.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace app {

namespace {

QString dashboardFilePath()
{
    return QUrl(DiskCache::dashboardFileURL()).toLocalFile();
}

void reportWriteFailure(const QString& reason)
{
    platform::Console::error(QStringLiteral("The database response couldn't be written in the file. ") +
                             reason);
}

void writeFile(const QString& path, const QByteArray& body)
{
    platform::AppPaths::ensureDir(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous body in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportWriteFailure(file.errorString());
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(body);
    if (!file.commit())
        reportWriteFailure(file.errorString());
}

} // namespace

DiskCache::DiskCache() = default;

QThreadPool& DiskCache::ioQueue()
{
    static QThreadPool* queue = [] {
        auto* pool = new QThreadPool;
        // With a single thread the queued writes run one after another, so two writes never
        // overlap on the same file; the pool is never deleted.
        pool->setMaxThreadCount(1);
        pool->setObjectName(QStringLiteral("com.zephworks.writeQueue"));
        return pool;
    }();
    return *queue;
}

QString DiskCache::dashboardFileURL()
{
    // The path is resolved and printed only on the first call; every later call returns that same
    // text.
    static const QString url = [] {
        const QString path =
            QDir(platform::AppPaths::documentsDir()).filePath(QStringLiteral("DashBoard.json"));
        const QString fileUrl = QUrl::fromLocalFile(path).toString();
        platform::Console::print(QStringLiteral("Dashboard URL :- ") + fileUrl);
        return fileUrl;
    }();
    return url;
}

void DiskCache::writeDashboard(const QByteArray& body)
{
    const QString path = dashboardFilePath();
    ioQueue().start([path, body] { writeFile(path, body); });
}

void DiskCache::waitForWrites()
{
    ioQueue().waitForDone();
}

void DiskCache::clearDashboardCache()
{
    waitForWrites();
    QFile file(dashboardFilePath());
    if (!file.remove())
        platform::Console::print(QStringLiteral("Could not remove DashBoard.json: ") + file.errorString());
}

} // namespace app
