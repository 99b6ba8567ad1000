#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// What the command line may ask of a run of the app.
struct LaunchOptions {
    QString device = QStringLiteral("phone"); // "phone" or "tablet"
    QString screenshotPath;                   // save the first screen here, then quit
    QString error;                            // set when the arguments could not be read

    static LaunchOptions parse(const QStringList& arguments);
    QSize windowSize() const;
};

} // namespace app
