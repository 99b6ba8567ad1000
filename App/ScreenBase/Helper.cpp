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
    QString text = fromISOString;
    if (shape.match(text).hasMatch()) {
        // Qt reads "+05:30" but not "+0530".
        if (!text.endsWith(QLatin1Char('Z')) && text.at(text.size() - 3) != QLatin1Char(':'))
            text.insert(text.size() - 2, QLatin1Char(':'));
        const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (read.isValid()) {
            platform::Console::print(QStringLiteral("Actualy Date is created::"));
            return read;
        }
    }
    platform::Console::print(QStringLiteral("No Date is created::"));
    return QDateTime::currentDateTimeUtc();
}

} // namespace app
