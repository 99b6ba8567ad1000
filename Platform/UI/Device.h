#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

namespace platform {

enum class DeviceIdiom { Phone, Pad };

struct DeviceProfile {
    QString name;
    QSize screenSize;
    qreal scale = 1;
    QMargins safeAreaInsets;
    bool hasNotch = false;
    DeviceIdiom idiom = DeviceIdiom::Phone;
};

// The device the app pretends to run on, chosen once at start (ZEPH_DEVICE=phone|tablet).
class Device {
public:
    static DeviceProfile phone();
    static DeviceProfile tablet();
    static DeviceProfile named(const QString& name);

    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);

    // The key window's width once there is one, else the profile's.
    static int screenWidth();
    static int screenHeight();
    static bool isPad() { return current().idiom == DeviceIdiom::Pad; }
    static bool hasTopNotch() { return current().hasNotch; }
};

} // namespace platform
