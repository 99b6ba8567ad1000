#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QWebEngineProfile;

namespace platform {

// A browser data store: the profile web views load through, with its cookies and cache.
// The persistent store keeps its data inside the app's data folder; the other keeps nothing.
class WebDataStore : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(WebDataStore)
public:
    // Both live until the application object goes, so every view can share them.
    static WebDataStore& persistent();
    static WebDataStore& nonPersistent();

    QWebEngineProfile* profile() const { return m_profile; }
    bool isPersistent() const;

    // The store's cookies as last reported by the engine (there is no call that lists them).
    QList<QNetworkCookie> cookies() const { return m_cookies; }
    QList<QNetworkCookie> cookiesFor(const QUrl& url) const;
    // origin limits which site may set the cookie; empty means the cookie's own domain.
    void setCookie(const QNetworkCookie& cookie, const QUrl& origin = QUrl());
    void deleteCookie(const QNetworkCookie& cookie, const QUrl& origin = QUrl());
    void deleteAllCookies();
    void clearCache();

signals:
    void cookiesChanged();

private:
    explicit WebDataStore(QWebEngineProfile* profile);
    static WebDataStore& shared(QPointer<WebDataStore>& slot, QWebEngineProfile* (*make)());
    void track(const QNetworkCookie& cookie, bool added);

    QWebEngineProfile* m_profile;
    QList<QNetworkCookie> m_cookies;
};

} // namespace platform
