#pragma once

#include "RequestData.h"

#include <QDateTime>
#include <QHash>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <optional>

namespace sample {

// The client credentials the service accepts and the master tokens it has issued. A refusal is
// the answer to send: 420 for an unknown client (the app may no longer run), 419 for a missing,
// unknown or expired master token.
class Credentials {
public:
    // The build's pair, plus the connected sites' pairs listed in the configuration document.
    Credentials(const QJsonObject& settings, qint64 tokenLifetimeSeconds);

    std::optional<QHttpServerResponse> refuseClient(const RequestData& request) const;
    std::optional<QHttpServerResponse> refuseMasterToken(const RequestData& request) const;

    // Issues a token for the request's client; call only after refuseClient() passed.
    QJsonObject issueMasterToken(const RequestData& request);

    static QList<QPair<QString, QString>> connectedSites(const QJsonObject& settings);

private:
    struct Issued {
        QString clientId;
        QDateTime expires;
    };

    QList<QPair<QString, QString>> m_clients;
    QHash<QString, Issued> m_masterTokens;
    qint64 m_lifetime;
};

} // namespace sample
