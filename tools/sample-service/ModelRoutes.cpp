#include "Routes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace sample {

namespace {

const QString modelExtension = QStringLiteral(".zmodel");

// The installed language-pair data: one folder per pair between English and another language.
QString apertiumDataDir()
{
    const QString configured = qEnvironmentVariable("ZEPH_APERTIUM_DATA");
    return configured.isEmpty() ? QStringLiteral("/usr/share/apertium") : configured;
}

// "spa" -> "es"; a language without a two-letter code keeps its three letters.
QString appCode(const QString& threeLetter)
{
    const QLocale::Language language = QLocale::codeToLanguage(threeLetter, QLocale::ISO639Part3);
    const QString code = language == QLocale::AnyLanguage
                             ? QString()
                             : QLocale::languageToCode(language, QLocale::ISO639Part1);
    return code.isEmpty() ? threeLetter : code;
}

// A model archive: a JSON document naming every file of the pair folder with its contents in base64.
QByteArray archiveOf(const QDir& pairDir, const QString& code)
{
    QJsonArray files;
    const auto entries = pairDir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        files.append(QJsonObject{{QStringLiteral("name"), entry.fileName()},
                                 {QStringLiteral("data"), QString::fromLatin1(file.readAll().toBase64())}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("language"), code}, {QStringLiteral("files"), files}})
        .toJson(QJsonDocument::Compact);
}

class ModelCatalogue {
public:
    ModelCatalogue()
    {
        static const QRegularExpression pairName(
            QStringLiteral("^apertium-(?:eng-([a-z]{3})|([a-z]{3})-eng)$"));
        const QDir root(apertiumDataDir());
        const auto folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& folder : folders) {
            const auto match = pairName.match(folder);
            if (!match.hasMatch()) {
                continue;
            }
            const QString other = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            const QString code = appCode(other);
            const QByteArray archive = archiveOf(QDir(root.filePath(folder)), code);
            const QString name = code + modelExtension;
            m_sums += QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "  " +
                      name.toUtf8() + '\n';
            m_archives[name] = archive;
        }
    }

    const QByteArray& sums() const { return m_sums; }
    const QByteArray* archive(const QString& name) const
    {
        const auto found = m_archives.find(name);
        return found == m_archives.end() ? nullptr : &found->second;
    }

private:
    QByteArray m_sums;
    std::map<QString, QByteArray> m_archives;
};

// Made on the first model request, so that other tests do not pay for reading the pair data.
const ModelCatalogue& catalogue()
{
    static const ModelCatalogue instance;
    return instance;
}

QHttpServerResponse notFound()
{
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("No such model\n"),
                               QHttpServerResponse::StatusCode::NotFound);
}

QHttpServerResponse modelFile(const QString& name, bool damaged)
{
    if (name == QLatin1String("SHA256SUMS")) {
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), catalogue().sums());
    }
    const QByteArray* archive = catalogue().archive(name);
    if (!archive) {
        return notFound();
    }
    QByteArray body = *archive;
    if (damaged && !body.isEmpty()) {
        // One flipped byte in the middle of the data: the checksum list still names the sound archive.
        body[body.size() / 2] = char(body[body.size() / 2] ^ 0x20);
    }
    return QHttpServerResponse(QByteArrayLiteral("application/octet-stream"), body);
}

} // namespace

// "/models/SHA256SUMS" and "/models/<code>.zmodel" from the installed pair packages; the same under
// "/models-damaged/" with every archive corrupted, for testing the client's integrity check.
void addModelRoutes(RouteContext& context)
{
    const auto log = context.log;
    context.server.route(QStringLiteral("/models/<arg>"),
                         [log](const QString& name, const QHttpServerRequest& request) {
                             log(request);
                             return modelFile(name, false);
                         });
    context.server.route(QStringLiteral("/models-damaged/<arg>"),
                         [log](const QString& name, const QHttpServerRequest& request) {
                             log(request);
                             return modelFile(name, true);
                         });
}

} // namespace sample
