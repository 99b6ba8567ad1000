/*
 * HttpTask runs one QNetworkReply under two single-shot timers: an idle timer restarted on every
 * progress or header signal, and one for the whole exchange. Every exit, whether the reply's
 * finished signal, either timer or cancel, goes through finish, which acts once. finish stops the
 * timers, detaches and aborts the reply, removes the task from its session, schedules its deletion
 * and hands the response to the completion. onFinished tells whole HTTP answers, including error
 * statuses, apart from transport failures.
 */
#include "Platform/Net/HttpTask.h"

#include "Platform/Net/HttpEncoding.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

namespace {

// Errors below the HTTP answer: the connection, the proxy or the protocol itself failed, so a
// status seen before them does not describe a whole answer. A 400 answer is reported as
// ProtocolInvalidOperationError, yet it is a whole answer like any other status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // Codes 1 to 199 and 300 to 399 count as transport errors. The 200 to 299 and 400 to 499
    // ranges, which Qt uses for answers such as 404 and 500, keep their status and body.
    // ProtocolInvalidOperationError lies in the 300s and is excluded above.
    const int code = int(error);
    if (error == QNetworkReply::ProtocolInvalidOperationError) {
        return false;
    }
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

HttpError kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError::Tls;
    case QNetworkReply::TimeoutError:
        return HttpError::Timeout;
    case QNetworkReply::OperationCanceledError:
        return HttpError::Aborted;
    default:
        return HttpError::Transport;
    }
}

} // namespace

// Parented to the session, so Qt deletes an unfinished task along with it. Both timers report
// Timeout with the same text and complete synchronously, since a timer signal already runs from
// the event loop.
HttpTask::HttpTask(HttpSession* session, SentRequest sent, HttpSession::Completion completion)
    : QObject(session)
    , m_session(session)
    , m_sent(std::move(sent))
    , m_completion(std::move(completion))
{
    m_idleTimer.setSingleShot(true);
    m_wholeTimer.setSingleShot(true);
    const QString timedOut = QStringLiteral("The request timed out.");
    connect(&m_idleTimer, &QTimer::timeout, this,
            [this, timedOut] { fail(HttpError::Timeout, timedOut, false); });
    connect(&m_wholeTimer, &QTimer::timeout, this,
            [this, timedOut] { fail(HttpError::Timeout, timedOut, false); });
}

void HttpTask::start(QNetworkAccessManager* network, int transferTimeout, int requestTimeout)
{
    QNetworkRequest request(m_sent.url);
    for (const auto& [name, value] : m_sent.headers) {
        // setRawHeader keeps one value per name; mergedHeaders has already joined repeated names,
        // so none is lost here.
        request.setRawHeader(name, value);
    }
    const QByteArray verb = HttpEncoding::methodName(m_sent.method);
    // GET and DELETE without a body use the dedicated calls. Every other case, including a JSON
    // body on GET, goes through sendCustomRequest with the verb name.
    if (m_sent.body.isEmpty() && m_sent.method == HttpMethod::Get) {
        m_reply = network->get(request);
    } else if (m_sent.body.isEmpty() && m_sent.method == HttpMethod::Delete) {
        m_reply = network->deleteResource(request);
    } else {
        m_reply = network->sendCustomRequest(request, verb, m_sent.body);
    }
    // start() without an argument restarts the idle timer with its last interval, so only a
    // silence of transferTimeout milliseconds times out. The whole timer is never restarted.
    auto traffic = [this] { m_idleTimer.start(); };
    connect(m_reply, &QNetworkReply::downloadProgress, this, traffic);
    connect(m_reply, &QNetworkReply::uploadProgress, this, traffic);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, traffic);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTask::onFinished);
    m_idleTimer.start(transferTimeout);
    m_wholeTimer.start(requestTimeout);
}

void HttpTask::cancel()
{
    // A repeated cancel, or one after completion, does nothing, because finish returns early once
    // m_done is set.
    fail(HttpError::Aborted, QStringLiteral("The request was cancelled."), true);
}

HttpResponse HttpTask::baseResponse() const
{
    HttpResponse response;
    response.request = m_sent;
    return response;
}

// Example: a 404 gives ContentNotFoundError with status 404, so the response carries that status,
// the headers and the body with error None. A refused connection has no status and reports
// Transport with Qt's message.
void HttpTask::onFinished()
{
    HttpResponse response = baseResponse();
    const QNetworkReply::NetworkError error = m_reply->error();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error != QNetworkReply::NoError && (!status.isValid() || isTransportError(error))) {
        response.error = kindOf(error);
        response.errorText = m_reply->errorString();
    } else {
        response.status = status.toInt();
        response.headers = m_reply->rawHeaderPairs();
        response.body = m_reply->readAll();
    }
    finish(std::move(response), false);
}

void HttpTask::fail(HttpError error, const QString& text, bool later)
{
    HttpResponse response = baseResponse();
    response.error = error;
    response.errorText = text;
    finish(std::move(response), later);
}

// m_done stops a second completion, such as a timer firing after finished. deleteLater only acts
// on a later event loop pass, so the task still exists while the completion runs.
void HttpTask::finish(HttpResponse response, bool later)
{
    if (m_done) {
        return;
    }
    m_done = true;
    m_idleTimer.stop();
    m_wholeTimer.stop();
    if (m_reply) {
        // abort would emit finished again; disconnecting first keeps that and the progress signals
        // away from this task.
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning()) {
            m_reply->abort();
        }
        m_reply->deleteLater();
    }
    m_session->forget(this);
    deleteLater();
    // Moved out so the task no longer holds the completion or whatever it captured.
    HttpSession::Completion completion = std::move(m_completion);
    if (later) {
        deliverLater(std::move(response), std::move(completion));
    } else if (completion) {
        completion(response);
    }
}

void HttpTask::deliverLater(HttpResponse response, HttpSession::Completion completion)
{
    // Without a completion nothing is queued. Otherwise the response and the completion move into
    // a queued call on the application object, so delivery does not depend on the task or the
    // session still existing.
    if (!completion) {
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [response = std::move(response), completion = std::move(completion)] { completion(response); },
        Qt::QueuedConnection);
}

} // namespace platform
