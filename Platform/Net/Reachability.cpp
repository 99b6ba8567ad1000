/*
 * Reachability reads QNetworkInformation when a system backend loads, turning each reachability
 * and transport medium into a Status with statusFor. Otherwise it stays on the fallback, which
 * reports Wi-Fi until setTestStatus changes it. start, every system change and every test change
 * all post through announce, which defers the post with MainQueue.
 */
#include "Platform/Net/Reachability.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Core/NotificationCenter.h"

namespace platform {

Reachability::Reachability(Source source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
}

void Reachability::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // The default backend is tried first, then any backend that reports reachability.
    // Source::Fallback skips both.
    if (m_source == Source::System &&
        (QNetworkInformation::loadDefaultBackend() ||
         QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))) {
        m_system = QNetworkInformation::instance();
    }
    if (m_system) {
        // Both signals re-read both values, because the status depends on them together. Each
        // signal posts even when the resulting Status is unchanged.
        auto changed = [this] {
            readSystem();
            announce();
        };
        connect(m_system, &QNetworkInformation::reachabilityChanged, this, changed);
        connect(m_system, &QNetworkInformation::transportMediumChanged, this, changed);
        readSystem();
    } else {
        if (m_source == Source::System) {
            Console::print(
                QStringLiteral("No network information backend; reporting the network as reachable."));
        }
        // The fallback assumes a network, so an app without a backend is not kept offline.
        m_status = Status::WiFi;
    }
    announce();
}

QString Reachability::backendName() const
{
    return m_system ? m_system->backendName() : QStringLiteral("fallback");
}

bool Reachability::setTestStatus(Status status)
{
    // usesFallback requires m_started, so this returns false before start.
    if (!usesFallback()) {
        return false;
    }
    m_status = status;
    announce();
    return true;
}

Reachability::Status Reachability::statusFor(QNetworkInformation::Reachability reachability,
                                             QNetworkInformation::TransportMedium medium)
{
    // Examples: Local gives None, Online over Cellular gives Cellular, and Unknown over Ethernet
    // gives WiFi.
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return Status::None;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    return medium == QNetworkInformation::TransportMedium::Cellular ? Status::Cellular : Status::WiFi;
}

void Reachability::readSystem()
{
    m_status = statusFor(m_system->reachability(), m_system->transportMedium());
}

void Reachability::announce()
{
    MainQueue::async(
        this, [this] { NotificationCenter::shared().post(QString::fromLatin1(changedNotification), this); });
}

} // namespace platform
