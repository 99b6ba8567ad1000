#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

enum class ServerEnvironment { Production, Dev, Test, Stage };

// "dev", "test" or "stage" in any case; anything else, or nothing, is production.
ServerEnvironment serverEnvironmentFromName(const std::optional<QString>& name);
// The environment named by the stored "ZephEnvironment" string.
ServerEnvironment currentServerEnvironment();

// "dev." and so on; empty for production.
QString hostPrefix(ServerEnvironment environment);
// Both bases end with a slash.
QString customerContentBase(ServerEnvironment environment);
QString administrationBase(ServerEnvironment environment);

// A stored base-URL override receives every credential header, so only hosts the build trusts may
// be named by it.
struct BaseOverridePolicy {
    QStringList allowedHosts; // for HTTPS, compared without regard to case
    bool allowLoopbackHttp = false;

    static BaseOverridePolicy fromBuild();
};

// Empty when the override may be used, otherwise why not.
QString baseOverrideRejection(const QString& base, const BaseOverridePolicy& policy);

} // namespace app
