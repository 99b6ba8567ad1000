#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What the command line may ask of a run of the app.
struct LaunchOptions {
    QString device = QStringLiteral("phone"); // "phone" or "tablet"
    QString screenshotPath;                   // save the first screen here, then quit
    QString error;                            // set when the arguments could not be read

    static LaunchOptions parse(const QStringList& arguments);
};

} // namespace app
