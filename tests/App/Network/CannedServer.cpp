/*
 * A local HTTP server for tests that answers each request with a canned JSON reply chosen by the
 * part of the path after "/api/". It listens on localhost, and apiBase builds the base URL from
 * whatever port it got. Each socket's readyRead handler gathers bytes until the headers and the
 * Content-Length body are complete. It then records the endpoint in m_seen and writes the stored
 * reply, or a 404 if none matches. A reply marked stall gets no answer at all.
 */
#include "CannedServer.h"

#include <QTcpSocket>
#include <QUrl>

namespace zephtest {

CannedServer::CannedServer()
{
    // No port is given, so the system picks a free one, and apiBase reads it back through
    // serverPort.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString CannedServer::apiBase() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/").arg(serverPort());
}

void CannedServer::readFrom(QTcpSocket* socket)
{
    // Partial bytes are kept on the socket's "pending" property, so a request split over several
    // readyRead calls is joined back together.
    QByteArray data = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("pending", data);
        return;
    }
    qsizetype length = 0;
    for (const QByteArray& line : data.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // mid(15) skips "content-length:"; trimmed also drops the trailing \r that splitting
            // on \n leaves behind, so "Content-Length: 12\r" gives 12.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    // The body starts at headerEnd + 4; for headerEnd 100 and length 12, the data needs 116 bytes.
    if (data.size() < headerEnd + 4 + length) {
        socket->setProperty("pending", data);
        return;
    }
    socket->setProperty("pending", QByteArray());
    const QList<QByteArray> requestLine = data.left(data.indexOf("\r\n")).split(' ');
    const QString path = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    // For example, "/api/posts?page=2" has the path "/api/posts", which gives the endpoint
    // "posts".
    const QString endpoint = path.mid(path.indexOf(QLatin1String("/api/")) + 5);
    m_seen << endpoint;
    const Reply reply = m_replies.value(endpoint, Reply{404, R"({"message":"No canned answer."})"});
    // A stalled reply writes nothing and keeps the connection open, so the client is left waiting.
    if (reply.stall) {
        return;
    }
    socket->write(
        QStringLiteral("HTTP/1.1 %1 Canned\r\nContent-Type: application/json\r\nContent-Length: %2\r\n"
                       "Connection: close\r\n\r\n")
            .arg(reply.status)
            .arg(reply.body.size())
            .toLatin1() +
        reply.body);
    // The server closes its end after each reply, to match the Connection: close header.
    socket->disconnectFromHost();
}

} // namespace zephtest
