#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace platform {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

enum class HttpMethod { Get, Post, Put, Delete };

// Url: form encoding, in the query for GET and DELETE, in the body for POST and PUT.
// Json: the parameters as one compact JSON object in the body.
enum class ParameterEncoding { Url, Json };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;
    std::optional<QVariantMap> parameters;
    ParameterEncoding encoding = ParameterEncoding::Url;
    HttpHeaders headers; // sent in this order
};

// What actually went out: the final URL (with any query parameters), every header the session set
// and the body.
struct SentRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
};

enum class HttpError {
    None,       // an HTTP answer arrived, whatever its status
    InvalidUrl, // nothing was sent
    Timeout,
    Aborted,
    Tls,
    Transport, // refused, reset, unknown host, broken answer, ...
};

struct HttpResponse {
    std::optional<SentRequest> request; // absent when the URL could not be used
    std::optional<int> status;          // absent unless an HTTP answer arrived whole
    HttpHeaders headers;
    QByteArray body;
    HttpError error = HttpError::None;
    QString errorText;

    bool hasStatus() const { return status.has_value(); }
};

class HttpTask;

// Lets the sender cancel a request; harmless once the request has completed.
class HttpHandle {
public:
    HttpHandle() = default;
    void cancel() const;
    bool isActive() const;

private:
    friend class HttpSession;
    explicit HttpHandle(HttpTask* task);
    QPointer<HttpTask> m_task;
};

// Sends requests and delivers each answer once, on the main thread, also for a time-out, a
// cancel or an unusable URL. TLS errors are never ignored. Used from the main thread. The app
// shares one session (`shared()`); tests make their own.
class HttpSession : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(HttpSession)
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr int defaultTimeoutMs = 25000;

    explicit HttpSession(QObject* parent = nullptr);
    ~HttpSession() override;

    static HttpSession& shared();

    // Longest pause without any traffic, and longest time for the whole exchange.
    int transferTimeout() const { return m_transferTimeout; }
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }

    // Sent as "User-Agent" unless a request brings its own.
    QString userAgent() const { return m_userAgent; }
    void setUserAgent(const QString& userAgent) { m_userAgent = userAgent; }
    static QString defaultUserAgent();

    HttpHandle send(const HttpRequest& request, Completion completion);

    int activeCount() const { return int(m_tasks.size()); }

private:
    friend class HttpTask;
    void forget(HttpTask* task) { m_tasks.remove(task); }

    QNetworkAccessManager* m_network;
    QSet<HttpTask*> m_tasks;
    int m_transferTimeout = defaultTimeoutMs;
    int m_requestTimeout = defaultTimeoutMs;
    QString m_userAgent;
};

} // namespace platform
