/*
 * A minimal HTTP server for tests. It accepts each loopback connection, buffers its bytes until
 * the header block ends, parses the request path and headers, records the request, and answers
 * from the route table or with 404. Each reply carries Connection: close and the socket is then
 * disconnected, so each connection serves one request. Request bodies are never read. Because
 * requests are recorded before routing, tests can inspect unrouted requests too.
 */
#include "LoopbackServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace zephtest {

LoopbackServer::LoopbackServer(QObject* parent)
    : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        // A single newConnection signal can cover several queued sockets, so the loop drains them
        // all.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // Each socket deletes itself once the client or serve closes it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool LoopbackServer::start()
{
    // Port 0 lets the system pick a free port; url reads it back through serverPort.
    return listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackServer::url(const QString& path) const
{
    // The path is appended as given, so callers pass it with its leading slash.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

LoopbackServer::Request LoopbackServer::lastRequest(const QByteArray& path) const
{
    // Searches newest first, so a repeated path yields its latest request.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path) {
            return *it;
        }
    }
    // The default Request has an empty path, which is what wasRequested tests for.
    return {};
}

void LoopbackServer::serve(QTcpSocket* socket)
{
    // Data from earlier readyRead calls is kept in a dynamic property on the socket, because
    // headers can arrive in pieces.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // No blank line yet, so the headers are incomplete; keep the bytes and wait for more.
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    // For a request line of the form GET /main?x=1 HTTP/1.1, the second space-separated field is
    // /main?x=1, and cutting at ? leaves /main.
    request.path = lines.value(0).split(' ').value(1).split('?').value(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Lines keep their trailing \r after splitting on \n; trimmed removes it from both name
        // and value.
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines with no colon or an empty name, including the request line's
        // leftovers.
        if (colon > 0) {
            // Names are lower-cased for lookup. A repeated header keeps only its last value,
            // because the hash insert replaces.
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    m_requests.append(request);

    // The route lookup uses the path without its query string.
    const auto route = m_routes.constFind(request.path);
    QByteArray reply;
    if (route == m_routes.cend()) {
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        // Content-Length is the body's byte count, so clients know where the body ends.
        reply = "HTTP/1.1 200 OK\r\nContent-Type: " + route->contentType +
                "\r\nContent-Length: " + QByteArray::number(route->body.size()) + "\r\nConnection: close\r\n";
        // Route-specific headers follow the fixed ones, before the blank line.
        for (const auto& [name, value] : route->headers) {
            reply += name + ": " + value + "\r\n";
        }
        reply += "\r\n" + route->body;
    }
    socket->write(reply);
    // Qt writes out pending data before closing on disconnectFromHost, so the reply is sent in
    // full.
    socket->disconnectFromHost();
}

} // namespace zephtest
