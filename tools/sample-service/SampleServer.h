#pragma once

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QString>
#include <QStringList>

namespace sample {

struct ServerOptions {
    QString siteDir;
    QString dataDir;
    QString requestLog;
    qint64 tokenLifetimeSeconds = 30 * 24 * 3600;
};

// The sample service: routes, credential checks and the request log.
class SampleServer {
public:
    explicit SampleServer(ServerOptions options);

    // Binds to 127.0.0.1 only; returns the port, or 0 with the reason in error.
    quint16 listen(quint16 port, QString* error);

private:
    void logRequest(const QHttpServerRequest& request);

    ServerOptions m_options;
    QStringList m_startupErrors;
    QHttpServer m_server;
};

} // namespace sample
