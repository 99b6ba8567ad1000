/*
 * Starts the application. It prepares the web engine, creates the QApplication with its name and
 * version, parses the launch options and loads the fonts. It then installs the image and
 * translation hooks and the chosen device before showing a window with an empty root view. An
 * option error exits with 2 and a font error with 1, both before any window exists. With a
 * screenshot path, the run saves one PNG of the window and quits, with 0 on success and 1 when
 * saving fails; otherwise the event loop runs until the app quits.
 */
#include "App/Launch/LaunchOptions.h"
#include "App/Translation/TranslationHelper.h"
#include "BuildSettings.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Net/ImageLoaderSource.h"
#include "Platform/UI/Fonts.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/WebEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void saveScreenshotAndQuit(platform::Window& window, const QString& path)
{
    // Give the first screen a few turns of the event loop to lay out and paint.
    platform::MainQueue::after(500, &window, [&window, path] {
        // Creates the folder for the screenshot, parents included, so a fresh path works.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!window.grab().save(path, "PNG")) {
            platform::Console::error(QStringLiteral("Could not save the screenshot to ") + path);
            QApplication::exit(1);
            return;
        }
        platform::Console::print(QStringLiteral("Screenshot saved: ") + QFileInfo(path).absoluteFilePath());
        QApplication::exit(0);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    platform::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeph"));
    QApplication::setOrganizationName(QStringLiteral("zeph"));
    QApplication::setApplicationVersion(QString::fromLatin1(build::appVersion));

    const app::LaunchOptions options = app::LaunchOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        platform::Console::error(options.error);
        return 2;
    }
    platform::Console::print(QStringLiteral("App data: ") + platform::AppPaths::dataDir());

    if (const QString fontError = platform::Fonts::load(); !fontError.isEmpty()) {
        platform::Console::error(fontError);
        return 1;
    }
    platform::ImageView::setDefaultSource(platform::imageLoaderSource());
    app::TranslationHelper::installAsTranslationDelegate();
    platform::Device::setCurrent(platform::Device::named(options.device));

    // Until the launch flow exists the window shows an empty launch view.
    platform::Window window;
    window.setWindowTitle(QStringLiteral("Zeph"));
    window.setRootViewController(new platform::ViewController);
    window.makeKeyAndVisible();

    if (!options.screenshotPath.isEmpty()) {
        saveScreenshotAndQuit(window, options.screenshotPath);
    }
    return QApplication::exec();
}
