/*
 * Holds one header set and an optional user agent, and stamps both onto each http or https request
 * intercepted for the page it is installed on.
 */
#include "Platform/Web/WebRequestInterceptor.h"

namespace platform {

WebRequestInterceptor::WebRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void WebRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QString scheme = info.requestUrl().scheme();
    // Requests with any other scheme, such as data:, blob: or qrc:, pass through unchanged.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return;
    }
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        info.setHttpHeader(it.key(), it.value());
    }
    // This runs after the extra headers, so a custom agent overrides any User-Agent entry in
    // m_headers. An empty agent leaves that entry in place.
    if (!m_userAgent.isEmpty()) {
        info.setHttpHeader("User-Agent", m_userAgent);
    }
}

} // namespace platform
