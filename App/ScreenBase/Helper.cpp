#include "App/ScreenBase/Helper.h"

#include "Platform/Core/Console.h"

#include <QRegularExpression>

namespace app {

QDateTime Helper::date(const QString& fromISOString)
{
    // The service writes milliseconds and a zone ("Z", "+0530" or "+05:30"); anything else is
    // not one of its time stamps.
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}(Z|[+-]\\d{2}:?\\d{2})$"));
    if (shape.match(fromISOString).hasMatch()) {
        const QDateTime read = QDateTime::fromString(fromISOString, Qt::ISODateWithMs);
        if (read.isValid()) {
            platform::Console::print(QStringLiteral("Actualy Date is created::"));
            return read;
        }
    }
    platform::Console::print(QStringLiteral("No Date is created::"));
    return QDateTime::currentDateTimeUtc();
}

} // namespace app
