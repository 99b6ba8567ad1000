#pragma once

#include "Platform/UI/Device.h"
#include "Platform/UI/TraitCollection.h"

#include <QImage>

namespace platform {

class ViewController;

// Renders a controller's view in a window of the given device, off screen.
class Screenshot {
public:
    static QImage render(ViewController* controller, const DeviceProfile& device,
                         InterfaceStyle style = InterfaceStyle::Unspecified, qreal scale = 1);
    // Empty on success, else why the file was not written.
    static QString save(ViewController* controller, const DeviceProfile& device, const QString& path,
                        InterfaceStyle style = InterfaceStyle::Unspecified, qreal scale = 1);
};

} // namespace platform
