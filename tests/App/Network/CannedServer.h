#pragma once

#include <QHash>
#include <QStringList>
#include <QTcpServer>

namespace zephtest {

// A loopback HTTP server with fixed answers per endpoint name (the path after "/api/", without the
// query), for answers the sample service never gives: a stalled answer, a 419 that never ends.
class CannedServer : public QTcpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool stall = false; // accept and never answer
    };

    CannedServer();

    QString apiBase() const;
    void setReply(const QString& endpoint, Reply reply) { m_replies.insert(endpoint, std::move(reply)); }
    // The endpoint names requested so far, in arrival order.
    QStringList seen() const { return m_seen; }

private:
    void readFrom(QTcpSocket* socket);

    QHash<QString, Reply> m_replies;
    QStringList m_seen;
};

} // namespace zephtest
