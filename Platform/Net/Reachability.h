#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QString>

namespace platform {

// Whether the device can reach the network, and how. After `start()` the status is known at once
// and "reachabilityChanged" is posted on the NotificationCenter (this object as its object) once
// shortly after, then on every change the system reports, even when the kind stays the same.
// Without a system backend (no NetworkManager, no GLib monitor) a fallback reports Wi-Fi and can
// be driven by tests.
class Reachability : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(Reachability)
public:
    enum class Status { None, WiFi, Cellular };
    enum class Source { System, Fallback };

    static constexpr const char* changedNotification = "reachabilityChanged";

    explicit Reachability(Source source = Source::System, QObject* parent = nullptr);

    // Starts monitoring; later calls do nothing.
    void start();
    bool isStarted() const { return m_started; }

    // None until started.
    Status status() const { return m_status; }
    bool isReachable() const { return m_status != Status::None; }

    bool usesFallback() const { return m_started && !m_system; }
    QString backendName() const;

    // Test hook for the fallback: reports `status` as a change would. False (and nothing happens)
    // before start or while a system backend is in use.
    bool setTestStatus(Status status);

    // How the system's report reads as a status. An unknown reachability counts as reachable:
    // a backend that cannot tell must not keep the app offline.
    static Status statusFor(QNetworkInformation::Reachability reachability,
                            QNetworkInformation::TransportMedium medium);

private:
    void readSystem();
    void announce();

    Source m_source;
    QNetworkInformation* m_system = nullptr;
    Status m_status = Status::None;
    bool m_started = false;
};

} // namespace platform
