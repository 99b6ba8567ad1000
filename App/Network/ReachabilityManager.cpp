/*
 * Keeps the app's current connection kind, fed by change notifications from its own monitor, and
 * passes each change first to the managed listeners and then to the self-reacting ones.
 * startMonitoring must run before any change is heard, and until the monitor starts successfully
 * the status stays None.
 */
#include "App/Network/ReachabilityManager.h"

#include "Platform/Core/Console.h"

#include <QCoreApplication>

namespace app {

ReachabilityManager& ReachabilityManager::shared()
{
    // Made on first use and parented to the application object, which deletes it at shutdown; if
    // no application object exists yet, it has no parent.
    static auto* manager =
        new ReachabilityManager(platform::Reachability::Source::System, QCoreApplication::instance());
    return *manager;
}

ReachabilityManager::ReachabilityManager(platform::Reachability::Source source, QObject* parent)
    : QObject(parent)
    , m_reachability(source)
{
}

void ReachabilityManager::startMonitoring()
{
    // The observer is added only on the first call; later calls only start the monitor again and
    // refresh the status.
    if (!m_observing) {
        m_observing = true;
        platform::NotificationCenter::shared().addObserver(
            this, QLatin1String(platform::Reachability::changedNotification),
            [this](const platform::Notification& notification) { reachabilityChanged(notification); },
            &m_reachability);
    }
    m_reachability.start();
    // When the monitor fails to start, the stored status is left as it was, which is None if it
    // was never set.
    if (!m_reachability.isStarted()) {
        platform::Console::print(QStringLiteral("\"Could not start reachability notifier\""));
        return;
    }
    // Screens asking before the first change must not take a connected device for offline.
    m_status = m_reachability.status();
}

void ReachabilityManager::reachabilityChanged(const platform::Notification& notification)
{
    auto* monitor = qobject_cast<platform::Reachability*>(notification.object);
    // A notification whose object is not a Reachability monitor is ignored.
    if (!monitor) {
        return;
    }
    const ConnectionKind kind = monitor->status();
    switch (kind) {
    case ConnectionKind::None:
        platform::Console::print(QStringLiteral("\"Network became unreachable\""));
        break;
    case ConnectionKind::WiFi:
        platform::Console::print(QStringLiteral("\"Network became reachable through WiFi\""));
        break;
    case ConnectionKind::Cellular:
        platform::Console::print(QStringLiteral("\"Network became reachable through Cellular Data\""));
        break;
    }
    m_status = kind;
    // Copies of the lists are walked, so a listener that adds or removes itself during its
    // callback does not disturb the loop.
    const auto managed = listeners;
    for (NetworkStatusListener* listener : managed) {
        listener->networkStatusDidChange(monitor->status(), true);
    }
    const auto selfReacting = listernersForOfflineMode;
    for (NetworkStatusListener* listener : selfReacting) {
        listener->networkStatusDidChange(monitor->status(), false);
    }
}

} // namespace app
