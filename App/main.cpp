#include "App/Launch/LaunchOptions.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Web/WebEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

void saveScreenshotAndQuit(QWidget& window, const QString& path)
{
    // Give the first screen a few turns of the event loop to lay out and paint.
    platform::MainQueue::after(500, &window, [&window, path] {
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

    const app::LaunchOptions options = app::LaunchOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        platform::Console::error(options.error);
        return 2;
    }
    platform::Console::print(QStringLiteral("App data: ") + platform::AppPaths::dataDir());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zeph"));
    window.setFixedSize(options.windowSize());
    window.setAutoFillBackground(true);
    window.show();

    if (!options.screenshotPath.isEmpty()) {
        saveScreenshotAndQuit(window, options.screenshotPath);
    }
    return QApplication::exec();
}
