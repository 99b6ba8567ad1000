#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace zephtest {

// A tiny HTTP/1.1 server on 127.0.0.1 for web tests: serves fixed responses by path and keeps
// every request it was sent, so tests can see what a page actually asked for.
class LoopbackServer : public QTcpServer {
    Q_OBJECT
public:
    struct Response {
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    struct Request {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LoopbackServer(QObject* parent = nullptr);
    bool start();
    QUrl url(const QString& path) const;

    void route(const QByteArray& path, const Response& response) { m_routes.insert(path, response); }
    QList<Request> requests() const { return m_requests; }
    // The last request for path, or an empty one.
    Request lastRequest(const QByteArray& path) const;
    bool wasRequested(const QByteArray& path) const { return !lastRequest(path).path.isEmpty(); }

private:
    void serve(QTcpSocket* socket);

    QHash<QByteArray, Response> m_routes;
    QList<Request> m_requests;
};

} // namespace zephtest
