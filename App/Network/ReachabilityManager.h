#pragma once

#include "App/Network/NetworkStatusListener.h"
#include "Platform/Core/NotificationCenter.h"

#include <QList>
#include <QObject>

namespace app {

// The app's one record of the connection, and the screens that want to hear of its changes.
// Listeners are not owned: a screen removes itself when it disappears.
class ReachabilityManager : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ReachabilityManager)
public:
    static ReachabilityManager& shared();
    // Tests pass the fallback monitor, which they can drive.
    explicit ReachabilityManager(platform::Reachability::Source source, QObject* parent = nullptr);

    ConnectionKind reachabilityStatus() const { return m_status; }
    platform::Reachability& reachability() { return m_reachability; }

    // Called each time the app becomes active; observes once, however often it is called.
    void startMonitoring();
    void reachabilityChanged(const platform::Notification& notification);

    QList<NetworkStatusListener*> listeners;
    QList<NetworkStatusListener*> listernersForOfflineMode;

private:
    platform::Reachability m_reachability;
    ConnectionKind m_status = ConnectionKind::None;
    bool m_observing = false;
};

} // namespace app
