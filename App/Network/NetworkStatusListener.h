#pragma once

#include "Platform/Net/Reachability.h"

#include <QObject>
#include <functional>

namespace app {

using ConnectionKind = platform::Reachability::Status;

// Told about every change of the connection. `managed` is true for listeners whose no-internet
// screen the app puts up and takes down, false for those that react themselves.
class NetworkStatusListener {
public:
    virtual ~NetworkStatusListener() = default;
    virtual void networkStatusDidChange(ConnectionKind kind, bool managed) = 0;
};

// The behaviour every screen shares: after one turn of the main queue, a self-reacting listener's
// own handler runs; a managed one gets the no-internet screen shown (offline, one more turn later)
// or removed (online).
struct NetworkStatusReaction {
    std::function<void()> networkConnectedStatusChanged;
    std::function<void()> showNoInternet;
    std::function<void()> removeNoInternet;
};
void dispatchNetworkStatus(QObject* context, ConnectionKind kind, bool managed,
                           NetworkStatusReaction reaction);

// What a screen without a handler of its own does: prints whether the device is online.
void baseNetworkConnectedStatusChanged();

} // namespace app
