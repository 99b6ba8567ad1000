/*
 * Routes each stored setting either to the platform secret store or to the plain defaults, and
 * decides only by the key's name through isSecretKey. Every PlainDefaultsKey accessor except
 * boolean() makes that check, so a secret key's string, value, set, contains and remove calls all
 * go to the secret store and never to the defaults.
 */
#include "App/Settings/StoredKeys.h"

#include <QCoreApplication>
#include <algorithm>

namespace app {

bool isSecretKey(QAnyStringView key)
{
    // Only an exact match to one of these six names counts as secret.
    static constexpr QLatin1StringView secrets[] = {
        QLatin1StringView("accessToken"),         QLatin1StringView("user-access-token"),
        QLatin1StringView("user-refresh-token"),  QLatin1StringView("newDemoAccessToken"),
        QLatin1StringView("newDemoRefreshToken"), QLatin1StringView("newClientSecret")};
    return std::any_of(std::begin(secrets), std::end(secrets),
                       [&](QLatin1StringView secret) { return QAnyStringView::equal(key, secret); });
}

std::optional<QString> PlainDefaultsKey::string(platform::Defaults& defaults) const
{
    if (isSecretKey(m_key))
        return platform::SecretStore::shared().value(m_key);
    return defaults.string(m_key);
}

bool PlainDefaultsKey::boolean(bool fallback, platform::Defaults& defaults) const
{
    return defaults.boolean(m_key, fallback);
}

QVariant PlainDefaultsKey::value(platform::Defaults& defaults) const
{
    if (isSecretKey(m_key)) {
        const std::optional<QString> secret = platform::SecretStore::shared().value(m_key);
        // An absent secret yields an invalid QVariant rather than an empty string.
        return secret ? QVariant(*secret) : QVariant();
    }
    return defaults.value(m_key);
}

void PlainDefaultsKey::set(const QVariant& value, platform::Defaults& defaults) const
{
    if (isSecretKey(m_key))
        platform::SecretStore::shared().set(m_key, value.toString());
    else
        defaults.set(m_key, value);
}

bool PlainDefaultsKey::contains(platform::Defaults& defaults) const
{
    return isSecretKey(m_key) ? platform::SecretStore::shared().contains(m_key) : defaults.contains(m_key);
}

void PlainDefaultsKey::remove(platform::Defaults& defaults) const
{
    if (isSecretKey(m_key))
        platform::SecretStore::shared().remove(m_key);
    else
        defaults.remove(m_key);
}

PlainDefaultsKey UserDefaultsKeys::lastCacheCleanupDate(const QString& pageURL)
{
    // There is one key per page; for example, pageURL "home" gives "LastCacheCleanupDate_home".
    return PlainDefaultsKey(QStringLiteral("LastCacheCleanupDate_") + pageURL);
}

QString AppInfo::appVersion()
{
    return QCoreApplication::applicationVersion();
}

} // namespace app
