/*
 * Verifies and unpacks a downloaded model archive into a language's folder. install checks the
 * SHA-256 first. readEntries then parses the JSON and decodes every entry into memory, and
 * writeEntries writes them into a staging folder beside the target. Only when all entries are
 * written is the old folder removed and the staging folder renamed into its place. A failure after
 * staging begins removes the staging folder.
 */
#include "Platform/Services/Translation/ModelArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <utility>
#include <vector>

namespace platform::ModelArchive {

namespace {

TranslationError unpackError(const QString& language, const QString& detail)
{
    return {TranslationError::Code::InstallFailed,
            QStringLiteral("The translation model for %1 could not be unpacked: %2.")
                .arg(languageDisplayName(language), detail)};
}

using Entries = std::vector<std::pair<QString, QByteArray>>;

std::optional<TranslationError> readEntries(const QByteArray& archive, const QString& language,
                                            Entries& entries)
{
    QJsonParseError parseError;
    // A parse error leaves an empty document, so broken JSON and a missing "files" array give the
    // same error.
    const QJsonDocument document = QJsonDocument::fromJson(archive, &parseError);
    const QJsonValue files = document.object().value(QStringLiteral("files"));
    if (parseError.error != QJsonParseError::NoError || !files.isArray()) {
        return unpackError(language, QStringLiteral("the archive is not a model archive"));
    }
    QSet<QString> seen;
    for (const QJsonValue& value : files.toArray()) {
        const QJsonValue name = value.toObject().value(QStringLiteral("name"));
        const QJsonValue data = value.toObject().value(QStringLiteral("data"));
        if (!name.isString() || !data.isString()) {
            return unpackError(language, QStringLiteral("an entry has no name or data"));
        }
        // Names must be safe and unique, so no two entries can target the same file.
        if (!isSafeEntryName(name.toString()) || seen.contains(name.toString())) {
            return unpackError(language,
                               QStringLiteral("the entry name \"%1\" is not allowed").arg(name.toString()));
        }
        // With AbortOnBase64DecodingErrors, any invalid character fails the entry instead of being
        // skipped.
        auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return unpackError(language, QStringLiteral("the entry \"%1\" is damaged").arg(name.toString()));
        }
        seen.insert(name.toString());
        entries.emplace_back(name.toString(), std::move(decoded.decoded));
    }
    // An empty "files" array is refused, so an existing model is never replaced by an empty
    // folder.
    if (entries.empty()) {
        return unpackError(language, QStringLiteral("the archive holds no files"));
    }
    return std::nullopt;
}

std::optional<TranslationError> writeEntries(const Entries& entries, const QString& language,
                                             const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        return unpackError(language, QStringLiteral("cannot create %1").arg(dir));
    }
    for (const auto& [name, data] : entries) {
        QFile file(QDir(dir).filePath(name));
        // NewOnly refuses an existing file, and a short write fails too.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(data) != data.size()) {
            return unpackError(
                language, QStringLiteral("cannot write %1 (%2)").arg(file.fileName(), file.errorString()));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> checksumFor(const QByteArray& sums, const QString& fileName)
{
    // Each trimmed line is 64 hex digits, a space, then a space or '*' and the name. The first
    // line whose name matches wins, and its digits come back lower-cased.
    static const QRegularExpression line(QStringLiteral("^([0-9a-fA-F]{64}) [ *](.+)$"));
    for (const QByteArray& raw : sums.split('\n')) {
        const auto match = line.match(QString::fromUtf8(raw).trimmed());
        if (match.hasMatch() && match.captured(2) == fileName) {
            return match.captured(1).toLower().toLatin1();
        }
    }
    return std::nullopt;
}

bool isSafeEntryName(const QString& name)
{
    // The first character cannot be '.', which rules out "." and ".."; no slash is allowed, so
    // every name stays inside the folder.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return name.size() <= 255 && safe.match(name).hasMatch();
}

std::optional<TranslationError> install(const QByteArray& archive, const QByteArray& expectedSha256Hex,
                                        const QString& language, const QString& targetDir)
{
    // Both sides are compared in lower case, so the expected sum may be given in either case.
    if (QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() !=
        expectedSha256Hex.toLower()) {
        return TranslationError{TranslationError::Code::IntegrityCheckFailed,
                                QStringLiteral("The downloaded translation model for %1 failed its integrity "
                                               "check and was deleted.")
                                    .arg(languageDisplayName(language))};
    }
    Entries entries;
    if (auto error = readEntries(archive, language, entries)) {
        return error;
    }
    const QFileInfo target(targetDir);
    // The staging folder sits beside the target (models/es stages in models/.staging-es), so the
    // last step is a rename within one folder.
    QDir staging(target.absolutePath() + QStringLiteral("/.staging-") + target.fileName());
    // Leftovers from an earlier failed install are cleared first, since NewOnly would refuse their
    // files.
    staging.removeRecursively();
    if (auto error = writeEntries(entries, language, staging.path())) {
        staging.removeRecursively();
        return error;
    }
    // The old model is removed only after the new one is fully written.
    QDir(targetDir).removeRecursively();
    if (!QDir().rename(staging.path(), targetDir)) {
        staging.removeRecursively();
        return unpackError(language, QStringLiteral("cannot move it to %1").arg(targetDir));
    }
    return std::nullopt;
}

} // namespace platform::ModelArchive
