#pragma once

#include "Platform/Net/HttpSession.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// One request in flight. It completes exactly once (answer, failure, time-out or cancel), then
// removes itself from its session.
class HttpTask : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(HttpTask)
public:
    HttpTask(HttpSession* session, SentRequest sent, HttpSession::Completion completion);

    void start(QNetworkAccessManager* network, int transferTimeout, int requestTimeout);
    // Completes with Aborted from the event loop, never inside the caller's own call.
    void cancel();
    bool isDone() const { return m_done; }

    // Delivers a response from the event loop, whatever happens to its sender meanwhile.
    static void deliverLater(HttpResponse response, HttpSession::Completion completion);

private:
    void onFinished();
    void fail(HttpError error, const QString& text, bool later);
    void finish(HttpResponse response, bool later);
    HttpResponse baseResponse() const;

    HttpSession* m_session;
    SentRequest m_sent;
    HttpSession::Completion m_completion;
    QPointer<QNetworkReply> m_reply;
    QTimer m_idleTimer;
    QTimer m_wholeTimer;
    bool m_done = false;
};

} // namespace platform
