/*
 * Sets up the local HTTP service. The constructor creates the data folder, registers /health and
 * hands a shared context to each route group, and a group may record startup errors instead of
 * adding routes. listen() refuses to bind while any such error is recorded. Every route passes its
 * request to logRequest, which appends one JSON line per request when a log path is set.
 */
#include "SampleServer.h"

#include "Routes.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace sample {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    // Any method not listed, such as CONNECT or TRACE, is written as OTHER.
    default:
        return QStringLiteral("OTHER");
    }
}

SampleServer::SampleServer(ServerOptions options)
    : m_options(std::move(options))
{
    QDir().mkpath(m_options.dataDir);
    m_server.route(QStringLiteral("/health"), [this](const QHttpServerRequest& request) {
        logRequest(request);
        return QHttpServerResponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    });
    // The context holds references to this object's members and a lambda capturing this, so the
    // routes it registers reach back into this object and work only while it exists.
    RouteContext context{m_server, m_options,
                         [this](const QHttpServerRequest& request) { logRequest(request); }, m_startupErrors};
    addDiagnosticRoutes(context);
    addServiceRoutes(context);
    addModelRoutes(context);
}

quint16 SampleServer::listen(quint16 port, QString* error)
{
    if (!m_startupErrors.isEmpty()) {
        if (error) {
            *error = m_startupErrors.join(QLatin1Char('\n'));
        }
        return 0;
    }
    // A port of 0 lets the system choose one. The bound port is returned either way, and 0 means
    // the bind failed.
    const quint16 bound = m_server.listen(QHostAddress::LocalHost, port);
    if (bound == 0 && error) {
        *error = QStringLiteral("Could not listen on 127.0.0.1:%1").arg(port);
    }
    return bound;
}

void SampleServer::logRequest(const QHttpServerRequest& request)
{
    if (m_options.requestLog.isEmpty()) {
        return;
    }
    QJsonArray headers;
    // Headers are kept as [name, value] pairs in arrival order, so repeated headers all appear.
    for (const auto& [name, value] : request.headers()) {
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromUtf8(value)});
    }
    const QJsonObject line{{QStringLiteral("method"), methodName(request.method())},
                           {QStringLiteral("path"), request.url().path()},
                           {QStringLiteral("query"), request.url().query(QUrl::FullyEncoded)},
                           {QStringLiteral("headers"), headers},
                           {QStringLiteral("body"), QString::fromUtf8(request.body())}};
    QFile file(m_options.requestLog);
    // The log holds credentials as sent, for tests to check: readable by its owner only.
    if (file.open(QIODevice::Append)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
}

} // namespace sample
