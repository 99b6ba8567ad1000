/*
 * Renders a controller in a temporary off-screen Window of the given device, then gives the
 * controller back to its former parent and interface style. render paints into an image of screen
 * size times scale, and save writes that image as PNG and returns an error message, or an empty
 * string on success.
 */
#include "Platform/UI/Screenshot.h"

#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QCoreApplication>
#include <QImageWriter>

namespace platform {

QImage Screenshot::render(ViewController* controller, const DeviceProfile& device, InterfaceStyle style,
                          qreal scale)
{
    // The old style and parent are saved so the controller leaves the way it came, since the
    // window only lives for this call.
    const InterfaceStyle previous = controller->overrideUserInterfaceStyle();
    QObject* owner = controller->parent();
    Window window(device);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setRootViewController(controller);
    if (style != InterfaceStyle::Unspecified)
        controller->setOverrideUserInterfaceStyle(style);
    window.show();
    // Posted layouts and polish run before the picture is taken.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Pixel size is screen size times scale, and the device pixel ratio lets painting stay in
    // points; 390 by 844 at scale 3 gives 1170 by 2532. The black fill shows through any
    // transparent areas.
    QImage image(device.screenSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    window.render(&image);
    // Detached before the window is destroyed on return, then handed back to its previous owner.
    window.takeRootViewController();
    controller->setParent(owner);
    if (style != InterfaceStyle::Unspecified)
        controller->setOverrideUserInterfaceStyle(previous);
    return image;
}

QString Screenshot::save(ViewController* controller, const DeviceProfile& device, const QString& path,
                         InterfaceStyle style, qreal scale)
{
    QImageWriter writer(path, "png");
    if (!writer.write(render(controller, device, style, scale)))
        return QString("Cannot write the screenshot %1: %2").arg(path, writer.errorString());
    return {};
}

} // namespace platform
