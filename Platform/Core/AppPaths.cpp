/*
 * Resolves the app's data, documents and cache folders and creates them on each lookup. With
 * ZEPH_APP_HOME set, each is a named subfolder of that home; otherwise each is a "zeph" folder
 * inside the matching standard location, and the subfolder name goes unused.
 */
#include "Platform/Core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform::AppPaths {

namespace {

constexpr auto appFolder = "zeph";

QString override()
{
    return qEnvironmentVariable(homeVariable);
}

QString located(QStandardPaths::StandardLocation location, const QString& sub)
{
    const QString home = override();
    if (!home.isEmpty()) {
        return QDir(home).filePath(sub);
    }
    return QDir(QStandardPaths::writableLocation(location)).filePath(QLatin1String(appFolder));
}

} // namespace

QString ensureDir(const QString& path)
{
    QDir dir(path);
    if (!dir.exists()) {
        QDir().mkpath(path);
        // Only the leaf folder gets owner-only access, and only when it is created; existing
        // folders and parents made by mkpath keep their modes.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}

QString dataDir()
{
    return ensureDir(located(QStandardPaths::GenericDataLocation, QStringLiteral("data")));
}

QString documentsDir()
{
    return ensureDir(located(QStandardPaths::DocumentsLocation, QStringLiteral("documents")));
}

QString cacheDir()
{
    return ensureDir(located(QStandardPaths::GenericCacheLocation, QStringLiteral("cache")));
}

} // namespace platform::AppPaths
