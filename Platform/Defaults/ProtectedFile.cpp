/*
 * Loads and saves a JSON object file without ever losing an unreadable one. load parses the file
 * and runs the caller's check. On any problem it renames the file to a damagedPath beside it and
 * starts empty. When that rename fails, it returns writable false so that callers stop saving.
 * save writes through QSaveFile, which writes a temporary file and renames it over the target on
 * commit.
 */
#include "Platform/Defaults/ProtectedFile.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace platform::ProtectedFile {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString problemWith(QFile& file, const Check& check, QJsonObject* object)
{
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError) {
        return QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset);
    }
    if (!document.isObject()) {
        return QStringLiteral("not a JSON object");
    }
    *object = document.object();
    // With no check given, any JSON object is accepted.
    return check ? check(*object) : QString();
}

} // namespace

QString damagedPath(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString candidate = path + QStringLiteral(".damaged-") + stamp;
    // Several moves in the same millisecond get -2, -3 and so on appended until the name is free.
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    }
    return candidate;
}

Loaded load(const QString& path, const QString& what, const Check& check)
{
    QFile file(path);
    if (!file.exists()) {
        // A missing file is not a problem: it loads as an empty, writable object.
        return {};
    }
    QJsonObject object;
    const QString problem = problemWith(file, check, &object);
    if (problem.isEmpty()) {
        return {object, true};
    }
    const QString aside = damagedPath(path);
    if (QFile::rename(path, aside)) {
        Console::error(QStringLiteral("%1 %2 could not be read (%3); moved aside to %4, starting empty")
                           .arg(what, path, problem, aside));
        return {};
    }
    Console::error(QStringLiteral("%1 %2 could not be read (%3) nor moved aside; changes will not be saved")
                       .arg(what, path, problem));
    return {{}, false};
}

bool save(const QString& path, const QJsonObject& object, const QString& what)
{
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The chain stops at the first failing step. Permissions are set before any data is written,
    // and cancelWriting discards the temporary file so the target stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(ownerOnly) &&
                         file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) >= 0 &&
                         file.commit();
    if (!written) {
        Console::error(QStringLiteral("%1 %2 could not be saved: %3").arg(what, path, file.errorString()));
        file.cancelWriting();
    }
    return written;
}

} // namespace platform::ProtectedFile
