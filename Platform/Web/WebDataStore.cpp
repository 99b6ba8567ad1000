/*
 * Sets up shared browser data stores, each wrapping one QWebEngineProfile created on first use and
 * parented to the application. Each store mirrors the engine's cookies into m_cookies by listening
 * to the cookie store's add and remove signals and then asking it to load everything, so cookies()
 * and cookiesFor() answer from that mirror. Writes go to the engine, and the mirror updates only
 * when the engine reports them back.
 */
#include "Platform/Web/WebDataStore.h"

#include "Platform/Core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace platform {

namespace {

void applySafeDefaults(QWebEngineProfile* profile)
{
    // Local content loses access to file and remote URLs and script loses clipboard access, while
    // script may still open windows.
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

} // namespace

WebDataStore& WebDataStore::shared(QPointer<WebDataStore>& slot, QWebEngineProfile* (*make)())
{
    // The store's QObject parent is its profile, so the QPointer slot turns null if the profile is
    // deleted and the next call builds a new store.
    if (!slot) {
        slot = new WebDataStore(make());
    }
    return *slot;
}

WebDataStore& WebDataStore::persistent()
{
    static QPointer<WebDataStore> store;
    return shared(store, [] {
        // A named profile keeps its data on disk; its storage and cache folders are made inside
        // the app's data and cache folders.
        auto* profile = new QWebEngineProfile(QStringLiteral("ZephWeb"), QCoreApplication::instance());
        const QString data =
            AppPaths::ensureDir(QDir(AppPaths::dataDir()).filePath(QStringLiteral("WebData")));
        const QString cache =
            AppPaths::ensureDir(QDir(AppPaths::cacheDir()).filePath(QStringLiteral("WebCache")));
        profile->setPersistentStoragePath(data);
        profile->setCachePath(cache);
        return profile;
    });
}

WebDataStore& WebDataStore::nonPersistent()
{
    static QPointer<WebDataStore> store;
    // A profile built without a storage name is off the record, so it keeps nothing on disk.
    return shared(store, [] { return new QWebEngineProfile(QCoreApplication::instance()); });
}

WebDataStore::WebDataStore(QWebEngineProfile* profile)
    : QObject(profile)
    , m_profile(profile)
{
    applySafeDefaults(profile);
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie& c) { track(c, true); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie& c) { track(c, false); });
    // The signals are connected first, so every cookie the engine loads is reported into m_cookies
    // through track().
    store->loadAllCookies();
}

bool WebDataStore::isPersistent() const
{
    return !m_profile->isOffTheRecord();
}

QList<QNetworkCookie> WebDataStore::cookiesFor(const QUrl& url) const
{
    QList<QNetworkCookie> matching;
    const QString host = url.host();
    for (const QNetworkCookie& cookie : m_cookies) {
        QString domain = cookie.domain();
        const bool subdomains = domain.startsWith(QLatin1Char('.'));
        if (subdomains) {
            domain.remove(0, 1);
        }
        // Example: a cookie for ".example.com" matches hosts "example.com" and "a.example.com";
        // one for "example.com" matches only that host.
        const bool hostMatches = host == domain || (subdomains && host.endsWith(QLatin1Char('.') + domain));
        const bool pathMatches = cookie.path().isEmpty() || url.path().startsWith(cookie.path());
        // Secure cookies are returned only for https URLs.
        if (hostMatches && pathMatches && (!cookie.isSecure() || url.scheme() == QLatin1String("https"))) {
            matching.append(cookie);
        }
    }
    return matching;
}

void WebDataStore::setCookie(const QNetworkCookie& cookie, const QUrl& origin)
{
    m_profile->cookieStore()->setCookie(cookie, origin);
}

void WebDataStore::deleteCookie(const QNetworkCookie& cookie, const QUrl& origin)
{
    m_profile->cookieStore()->deleteCookie(cookie, origin);
}

void WebDataStore::deleteAllCookies()
{
    m_profile->cookieStore()->deleteAllCookies();
}

void WebDataStore::clearCache()
{
    m_profile->clearHttpCache();
}

void WebDataStore::track(const QNetworkCookie& cookie, bool added)
{
    // Any cookie with the same identifier is dropped first, so a re-added cookie replaces the old
    // copy and a removed one disappears; cookiesChanged fires on every report.
    m_cookies.removeIf([&cookie](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
    if (added) {
        m_cookies.append(cookie);
    }
    emit cookiesChanged();
}

} // namespace platform
