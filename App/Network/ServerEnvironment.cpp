/*
 * Picks the server environment from a stored name and builds the two service base URLs from build
 * constants and the environment's host prefix. It also decides whether a stored base-URL override
 * may be used under the host policy read from the build.
 */
#include "App/Network/ServerEnvironment.h"

#include "App/Settings/StoredKeys.h"
#include "BuildSettings.h"

#include <QHostAddress>
#include <QUrl>

namespace app {

ServerEnvironment serverEnvironmentFromName(const std::optional<QString>& name)
{
    if (!name)
        return ServerEnvironment::Production;
    // Matching ignores case: "DEV" and "Dev" both pick Dev, while "development" falls through to
    // production.
    const QString lower = name->toLower();
    if (lower == QLatin1String("dev"))
        return ServerEnvironment::Dev;
    if (lower == QLatin1String("test"))
        return ServerEnvironment::Test;
    if (lower == QLatin1String("stage"))
        return ServerEnvironment::Stage;
    return ServerEnvironment::Production;
}

ServerEnvironment currentServerEnvironment()
{
    return serverEnvironmentFromName(UserDefaultsKeys::ZephEnvironment.string());
}

QString hostPrefix(ServerEnvironment environment)
{
    switch (environment) {
    case ServerEnvironment::Dev:
        return QStringLiteral("dev.");
    case ServerEnvironment::Test:
        return QStringLiteral("test.");
    case ServerEnvironment::Stage:
        return QStringLiteral("stage.");
    case ServerEnvironment::Production:
        break;
    }
    // Production, or any value outside the enumerators, gets no prefix, so the build's host is
    // used unchanged.
    return {};
}

static QString base(ServerEnvironment environment, const char* host, QLatin1StringView path)
{
    return QLatin1String(build::serviceScheme) + QLatin1String("://") + hostPrefix(environment) +
           QLatin1String(host) + path;
}

QString customerContentBase(ServerEnvironment environment)
{
    return base(environment, build::contentHost, QLatin1StringView("/api/"));
}

QString administrationBase(ServerEnvironment environment)
{
    return base(environment, build::adminHost, QLatin1StringView("/api/user/"));
}

BaseOverridePolicy BaseOverridePolicy::fromBuild()
{
    BaseOverridePolicy policy;
    // The build list is comma-separated; empty and blank items are skipped and the rest are
    // trimmed, so " a, ,b" gives [a, b].
    for (const QString& host : QString::fromUtf8(build::allowedBaseHosts).split(u',', Qt::SkipEmptyParts)) {
        if (!host.trimmed().isEmpty())
            policy.allowedHosts.append(host.trimmed());
    }
    policy.allowLoopbackHttp = build::allowLoopbackHttp;
    return policy;
}

static bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString baseOverrideRejection(const QString& base, const BaseOverridePolicy& policy)
{
    // Strict parsing turns away malformed input, and a relative or host-less URL is refused before
    // the scheme is looked at.
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("not an absolute URL with a host");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        // HTTPS needs an exact host match that ignores case, so a subdomain of an allowed host is
        // refused.
        if (policy.allowedHosts.contains(url.host(), Qt::CaseInsensitive))
            return {};
        return QStringLiteral("host %1 is not allowed by this build").arg(url.host());
    }
    if (scheme == QLatin1String("http")) {
        // The host is checked before the build flag, so a remote plain-HTTP URL reports the
        // loopback reason even when the build allows HTTP.
        if (!isLoopbackHost(url.host()))
            return QStringLiteral("plain HTTP is only accepted on loopback");
        if (!policy.allowLoopbackHttp)
            return QStringLiteral("plain HTTP is not allowed by this build");
        return {};
    }
    // Any other scheme, such as ftp, is refused and named as it was written.
    return QStringLiteral("scheme %1 is not HTTPS").arg(url.scheme());
}

} // namespace app
