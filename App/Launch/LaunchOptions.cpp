/*
 * Reads the --device and --screenshot options into LaunchOptions, reporting bad arguments in error
 * instead of exiting.
 */
#include "App/Launch/LaunchOptions.h"

#include <QCommandLineParser>

namespace app {

LaunchOptions LaunchOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zeph app"));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Device profile: phone or tablet."),
                                    QStringLiteral("profile"), QStringLiteral("phone"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a PNG of the first screen to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOptions({device, screenshot});

    LaunchOptions options;
    // Unlike process, parse prints nothing and does not quit, so an unknown option only sets error
    // and the caller decides what to do.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.device = parser.value(device);
    // Without --screenshot the path is empty.
    options.screenshotPath = parser.value(screenshot);
    // A value such as "desktop" sets error, while device keeps the text that was given.
    if (options.device != QLatin1String("phone") && options.device != QLatin1String("tablet")) {
        options.error =
            QStringLiteral("Unknown device profile \"%1\" (use phone or tablet)").arg(options.device);
    }
    return options;
}

} // namespace app
