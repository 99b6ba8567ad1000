#pragma once

#include <QByteArray>
#include <QHash>
#include <QWebEngineUrlRequestInterceptor>

namespace platform {

// Adds one view's extra headers and user agent to every web request of its page.
class WebRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
    Q_DISABLE_COPY(WebRequestInterceptor)
public:
    using Headers = QHash<QByteArray, QByteArray>;
    explicit WebRequestInterceptor(QObject* parent = nullptr);

    void setHeaders(const Headers& headers) { m_headers = headers; }
    Headers headers() const { return m_headers; }
    void setUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    Headers m_headers;
    QByteArray m_userAgent;
};

} // namespace platform
