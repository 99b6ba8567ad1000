#pragma once

#include "Platform/UI/TraitCollection.h"

#include <QDBusVariant>
#include <QObject>
#include <QVariant>

namespace platform {

// The system's light or dark preference. Read from the desktop's appearance portal when the
// session bus has one; a forced style (from settings or tests) wins over the desktop.
class Appearance : public QObject {
    Q_OBJECT
public:
    static Appearance& shared();

    InterfaceStyle style() const;
    InterfaceStyle desktopStyle() const { return m_desktop; }
    InterfaceStyle forcedStyle() const { return m_forced; }
    // Unspecified follows the desktop again.
    void setForcedStyle(InterfaceStyle style);

    // The portal's "color-scheme": 1 prefers dark, 2 prefers light, anything else no preference.
    static InterfaceStyle styleFromPortalValue(const QVariant& value);

signals:
    void styleChanged(platform::InterfaceStyle style);

private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    Appearance();
    void readPortal();
    void setDesktopStyle(InterfaceStyle style);

    InterfaceStyle m_desktop = InterfaceStyle::Unspecified;
    InterfaceStyle m_forced = InterfaceStyle::Unspecified;
};

} // namespace platform
