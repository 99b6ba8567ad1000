/*
 * Renders the demo interface to PNG files without showing a window. The fonts are loaded first,
 * since the screens use them. Then a tab bar controller is built twice, light and dark, with the
 * article list screen inside a navigation controller as the first tab and two empty screens as the
 * others. Each is saved as a phone-sized screenshot in the folder given as the first argument, or
 * in the current folder. The first error is printed and ends the run with code 1.
 */
#include "DemoScreen.h"

#include "Platform/Core/Console.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Fonts.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screenshot.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

using namespace platform;

namespace {

// A 50×50 outline icon drawn in black on transparency: kind 0 is a five-point polygon, kind 1 a
// circle with a diagonal line, and any other value a circle above a half arc.
QPixmap tabIcon(int kind)
{
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4));
    switch (kind) {
    case 0:
        painter.drawPolygon(QPolygonF({{8, 24}, {25, 8}, {42, 24}, {42, 44}, {8, 44}}));
        break;
    case 1:
        painter.drawEllipse(QRectF(8, 8, 26, 26));
        painter.drawLine(30, 30, 44, 44);
        break;
    default:
        painter.drawEllipse(QRectF(15, 6, 20, 20));
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 is a half circle.
        painter.drawArc(QRectF(6, 28, 38, 30), 0, 180 * 16);
        break;
    }
    return pixmap;
}

TabBarController* makeDemo(bool dark)
{
    auto* tabs = new TabBarController;
    auto* home = new NavigationController(new demo::DemoScreen);
    home->navigationBar()->setBackgroundColor(dark ? QColor(0x1c, 0x1c, 0x1e) : Qt::white);
    home->navigationBar()->setTitleColor(dark ? Qt::white : Qt::black);
    home->navigationBar()->setTitleFont(Fonts::font("Axiforma-Bold", 17));
    home->setTabBarItem({"Home", tabIcon(0), {}, 0, {}});
    auto* search = new ViewController;
    search->setTabBarItem({"Search", tabIcon(1), {}, 1, {}});
    auto* profile = new ViewController;
    profile->setTabBarItem({"Profile", tabIcon(2), {}, 2, "3"});
    tabs->setViewControllers({home, search, profile});
    TabBar* bar = tabs->tabBar();
    bar->setImagesAreTemplates(true);
    bar->setTitleFont(Fonts::font("Poppins-Medium", 10));
    bar->setBackgroundColor(dark ? QColor(0x1c, 0x1c, 0x1e) : Qt::white);
    bar->setTitleColors(dark ? QColor(0x8e, 0x8e, 0x93) : QColor(0x8e, 0x8e, 0x93), QColor(0xff, 0x6b, 0x3d));
    return tabs;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // The animation time scale is set to zero before any screen is built.
    Animation::setTimeScale(0);
    // The fonts must be loaded before makeDemo, which asks Fonts for them by name.
    if (const QString error = Fonts::load(); !error.isEmpty()) {
        Console::error(error);
        return 1;
    }
    for (const bool dark : {false, true}) {
        // The unique_ptr owns each controller tree and deletes it at the end of its loop pass,
        // before the dark variant is built.
        std::unique_ptr<TabBarController> screen(makeDemo(dark));
        const QString path = QDir(out).filePath(dark ? "ui-demo-dark.png" : "ui-demo-light.png");
        const QString error = Screenshot::save(screen.get(), Device::phone(), path,
                                               dark ? InterfaceStyle::Dark : InterfaceStyle::Light, 2);
        // A failed dark capture exits after the light file has already been written.
        if (!error.isEmpty()) {
            Console::error(error);
            return 1;
        }
        Console::print("Wrote " + path);
    }
    return 0;
}
