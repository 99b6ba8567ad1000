#pragma once

#include <QDateTime>
#include <QString>

namespace app {

class Helper {
public:
    // A service time stamp such as "2024-03-01T10:20:30.000Z" (milliseconds and a zone required);
    // a text that does not read gives the current time.
    static QDateTime date(const QString& fromISOString);
};

} // namespace app
