/*
 * Turns a connection change into a screen's reaction on the main queue and prints a line naming
 * the new connection. The console line is printed at once, before any queued reaction runs.
 */
#include "App/Network/NetworkStatusListener.h"

#include "App/Network/ReachabilityManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"

namespace app {

namespace {

// A value outside the three kinds gives an empty line.
QString changeMessage(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::None:
        return QStringLiteral("ViewController: Network became unreachable");
    case ConnectionKind::WiFi:
        return QStringLiteral("ViewController: Network reachable through WiFi");
    case ConnectionKind::Cellular:
        return QStringLiteral("ViewController: Network reachable through Cellular Data");
    }
    return {};
}

} // namespace

void dispatchNetworkStatus(QObject* context, ConnectionKind kind, bool managed,
                           NetworkStatusReaction reaction)
{
    // The reaction is moved into the closure, so its functions are still held when the queued work
    // runs after this call returns.
    platform::MainQueue::async(context, [context, kind, managed, reaction = std::move(reaction)] {
        if (!managed) {
            reaction.networkConnectedStatusChanged();
        } else if (kind == ConnectionKind::None) {
            platform::MainQueue::async(context, reaction.showNoInternet);
        } else {
            reaction.removeNoInternet();
        }
    });
    platform::Console::print(changeMessage(kind));
}

void baseNetworkConnectedStatusChanged()
{
    // Reads the shared manager's last stored status rather than asking the monitor, so it reflects
    // a change only after reachabilityChanged has stored it.
    const bool online = ReachabilityManager::shared().reachabilityStatus() != ConnectionKind::None;
    platform::Console::print(QStringLiteral("network connection did change ") +
                             (online ? QStringLiteral("true") : QStringLiteral("false")));
}

} // namespace app
