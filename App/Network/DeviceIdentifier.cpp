/*
 * Returns this install's identifier from the given defaults, and only when none is stored there
 * makes an uppercase UUID without braces and stores it first.
 */
#include "App/Network/DeviceIdentifier.h"

#include "Platform/Defaults/Defaults.h"

#include <QUuid>

namespace app {

static const QString deviceIdentifierKey = QStringLiteral("deviceIdentifier");

QString deviceIdentifier(platform::Defaults& defaults)
{
    const std::optional<QString> stored = defaults.string(deviceIdentifierKey);
    // An empty stored string counts as absent, so it is replaced by a fresh UUID.
    if (stored && !stored->isEmpty())
        return *stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    defaults.set(deviceIdentifierKey, made);
    return made;
}

QString deviceIdentifier()
{
    return deviceIdentifier(platform::Defaults::standard());
}

} // namespace app
