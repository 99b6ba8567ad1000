/*
 * Keeps the pretended device profile in a lazily filled static: the first call to current() picks
 * it from the ZEPH_DEVICE environment variable unless setCurrent() ran before. Screen size queries
 * prefer the key window's actual size and use the profile only while no key window exists.
 */
#include "Platform/UI/Device.h"

#include "Platform/UI/Window.h"

#include <optional>

namespace platform {

namespace {
std::optional<DeviceProfile>& currentProfile()
{
    static std::optional<DeviceProfile> profile;
    return profile;
}
} // namespace

DeviceProfile Device::phone()
{
    return {"phone", QSize(390, 844), 3, QMargins(0, 47, 0, 34), true, DeviceIdiom::Phone};
}

DeviceProfile Device::tablet()
{
    return {"tablet", QSize(820, 1180), 2, QMargins(0, 24, 0, 20), false, DeviceIdiom::Pad};
}

DeviceProfile Device::named(const QString& name)
{
    // Matches tablet case-insensitively; any other value, unset included, gives the phone profile.
    return name.compare("tablet", Qt::CaseInsensitive) == 0 ? tablet() : phone();
}

const DeviceProfile& Device::current()
{
    auto& profile = currentProfile();
    if (!profile)
        profile = named(QString::fromLocal8Bit(qgetenv("ZEPH_DEVICE")));
    return *profile;
}

void Device::setCurrent(const DeviceProfile& profile)
{
    // Assigns in place, so references returned by current() earlier see the new profile.
    currentProfile() = profile;
}

int Device::screenWidth()
{
    const Window* window = Window::keyWindow();
    return window ? window->width() : current().screenSize.width();
}

int Device::screenHeight()
{
    const Window* window = Window::keyWindow();
    return window ? window->height() : current().screenSize.height();
}

} // namespace platform
