/*
 * Resolves the interface style from two sources: a forced style, set in the constructor from an
 * environment variable or later through setForcedStyle, and a desktop style read from the settings
 * portal on the session bus and kept current by its SettingChanged signal. style() combines them,
 * and the forced style wins. Both setters compare the combined style before and after the change,
 * so styleChanged is emitted only when the style callers actually see changes.
 */
#include "Platform/UI/Appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {

namespace {
const char* const kService = "org.freedesktop.portal.Desktop";
const char* const kPath = "/org/freedesktop/portal/desktop";
const char* const kInterface = "org.freedesktop.portal.Settings";
const char* const kGroup = "org.freedesktop.appearance";
const char* const kKey = "color-scheme";
} // namespace

Appearance& Appearance::shared()
{
    // Created on first call, so the constructor's blocking portal read happens inside that first
    // call.
    static Appearance* instance = new Appearance;
    return *instance;
}

Appearance::Appearance()
{
    // ZEPH_APPEARANCE=dark|light forces a style for the whole run.
    const QByteArray forced = qgetenv("ZEPH_APPEARANCE").toLower();
    if (forced == "dark")
        m_forced = InterfaceStyle::Dark;
    else if (forced == "light")
        m_forced = InterfaceStyle::Light;
    // The portal is read even when a style is forced, so desktopStyle() stays accurate and setting
    // the forced style back to Unspecified falls back to a known value.
    readPortal();
}

InterfaceStyle Appearance::style() const
{
    if (m_forced != InterfaceStyle::Unspecified)
        return m_forced;
    // A desktop with no preference, or no portal at all, resolves to Light, so with nothing forced
    // style() never returns Unspecified.
    return m_desktop == InterfaceStyle::Dark ? InterfaceStyle::Dark : InterfaceStyle::Light;
}

void Appearance::setForcedStyle(InterfaceStyle style)
{
    // Forcing Dark while the desktop is already Dark leaves the result unchanged, so no signal is
    // sent.
    const InterfaceStyle before = this->style();
    m_forced = style;
    if (this->style() != before)
        emit styleChanged(this->style());
}

InterfaceStyle Appearance::styleFromPortalValue(const QVariant& value)
{
    QVariant v = value;
    // The portal wraps the value in one or two D-Bus variants depending on its version.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // A value that is not numeric counts as no preference.
    if (!ok)
        return InterfaceStyle::Unspecified;
    if (scheme == 1)
        return InterfaceStyle::Dark;
    if (scheme == 2)
        return InterfaceStyle::Light;
    return InterfaceStyle::Unspecified;
}

void Appearance::readPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
    call << QString(kGroup) << QString(kKey);
    // Waits at most 500 ms. On a timeout or an error reply m_desktop stays Unspecified, which
    // style() treats as Light.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_desktop = styleFromPortalValue(reply.arguments().constFirst());
    bus.connect(kService, kPath, kInterface, "SettingChanged", this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void Appearance::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The signal reports every portal setting, so anything other than the colour scheme is
    // ignored.
    if (group == kGroup && key == kKey)
        setDesktopStyle(styleFromPortalValue(value.variant()));
}

void Appearance::setDesktopStyle(InterfaceStyle style)
{
    const InterfaceStyle before = this->style();
    m_desktop = style;
    if (this->style() != before)
        emit styleChanged(this->style());
}

} // namespace platform
