/*
 * Holds the client id and secret pairs the service accepts and the master tokens it has issued,
 * and turns each failed check into the reply to send. The pair list is fixed at construction: the
 * build's own pair first, then the connected sites read from the settings document. Callers run
 * refuseClient before issueMasterToken. refuseMasterToken then accepts a token only with the
 * client id it was issued to, and only until it expires.
 */
#include "Credentials.h"

#include "BuildSettings.h"
#include "Reply.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace sample {

namespace {
QString newToken()
{
    // Draws 32 random bytes from the system generator as eight 32-bit words and hex-encodes them
    // to 64 characters.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 8);
    return QString::fromLatin1(bytes.toHex());
}
} // namespace

Credentials::Credentials(const QJsonObject& settings, qint64 tokenLifetimeSeconds)
    : m_clients(connectedSites(settings))
    , m_lifetime(tokenLifetimeSeconds)
{
    m_clients.prepend({QString::fromLatin1(build::clientId), QString::fromLatin1(build::clientSecret)});
}

// A missing level of the nested path reads as an empty object, so such a document yields no pairs.
// Stores lacking either the id or the secret are skipped, and duplicate pairs are kept.
QList<QPair<QString, QString>> Credentials::connectedSites(const QJsonObject& settings)
{
    const QJsonArray stores = settings.value(QStringLiteral("billing"))
                                  .toObject()
                                  .value(QStringLiteral("subscription_add_ons"))
                                  .toObject()
                                  .value(QStringLiteral("multisite_support_feature"))
                                  .toObject()
                                  .value(QStringLiteral("data"))
                                  .toObject()
                                  .value(QStringLiteral("multisite_connected_stores"))
                                  .toArray();
    QList<QPair<QString, QString>> pairs;
    for (const QJsonValue& store : stores) {
        const QString id = store.toObject().value(QStringLiteral("client_id")).toString();
        const QString secret = store.toObject().value(QStringLiteral("secret")).toString();
        if (!id.isEmpty() && !secret.isEmpty()) {
            pairs.append({id, secret});
        }
    }
    return pairs;
}

std::optional<QHttpServerResponse> Credentials::refuseClient(const RequestData& request) const
{
    const QPair<QString, QString> sent{request.header("ZephClientID"), request.header("ZephClientSecret")};
    if (sent.first.isEmpty() || sent.second.isEmpty()) {
        return reply::message(420, QStringLiteral("This app is not registered with the service."));
    }
    // The id and secret must match as one pair, so a known secret sent with another client's id is
    // refused.
    if (!m_clients.contains(sent)) {
        return reply::message(420, QStringLiteral("This app is no longer available."));
    }
    // The preview token is checked only when its header is present; a request without the header
    // passes this step.
    if (request.hasHeader("X-App-Demo-Token") &&
        request.header("X-App-Demo-Token") != QString::fromLatin1(build::demoToken)) {
        return reply::message(420, QStringLiteral("The preview-mode token is not valid."));
    }
    return std::nullopt;
}

std::optional<QHttpServerResponse> Credentials::refuseMasterToken(const RequestData& request) const
{
    const QString token = request.header("ZephMasterToken");
    if (token.isEmpty()) {
        return reply::message(419, QStringLiteral("Master token is missing."));
    }
    const auto issued = m_masterTokens.constFind(token);
    // A token sent with a ZephClientID other than the one it was issued to counts as invalid, not
    // expired.
    if (issued == m_masterTokens.cend() || issued->clientId != request.header("ZephClientID")) {
        return reply::message(419, QStringLiteral("Master token is not valid."));
    }
    // Expiry is inclusive: a token whose expiry time equals the current time is refused.
    if (issued->expires <= QDateTime::currentDateTimeUtc()) {
        return reply::message(419, QStringLiteral("Master token has expired."));
    }
    return std::nullopt;
}

QJsonObject Credentials::issueMasterToken(const RequestData& request)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Drop expired tokens so a long run does not keep every token it ever issued.
    m_masterTokens.removeIf([&now](const auto& entry) { return entry.value().expires <= now; });
    const QString token = newToken();
    // With a lifetime of 3600, a token issued at 12:00:00 UTC expires at 13:00:00. Only this
    // access token is recorded, so the refresh token below never passes refuseMasterToken.
    m_masterTokens.insert(token, Issued{request.header("ZephClientID"), now.addSecs(m_lifetime)});
    return QJsonObject{{QStringLiteral("token_type"), QStringLiteral("Bearer")},
                       {QStringLiteral("expires_in"), m_lifetime},
                       {QStringLiteral("access_token"), token},
                       {QStringLiteral("refresh_token"), newToken()}};
}

} // namespace sample
