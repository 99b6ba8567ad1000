/*
 * Shared helpers for record decoding: they name a JSON value's type for messages, start an error
 * at the failing value, build its path outward as the failure returns through enclosing arrays and
 * objects, and decide whether a JSON number is a whole 64-bit integer.
 */
#include "App/Settings/Record.h"

#include <limits>

namespace app::record::detail {

// A Double is named "integer" only when integralValue accepts it, so 12.0 names as integer and
// 12.5 as a number with a fraction.
QString jsonTypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean");
    case QJsonValue::Double: {
        qint64 ignored = 0;
        return integralValue(value, ignored) ? QStringLiteral("integer")
                                             : QStringLiteral("number with a fraction");
    }
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

bool fail(DecodeError& error, const QString& expected, const QJsonValue& got)
{
    // The path is emptied because the failing value is the innermost one; each enclosing level
    // then prepends its key or index.
    error.path.clear();
    error.message = QStringLiteral("expected %1, got %2").arg(expected, jsonTypeName(got));
    return false;
}

void prependKey(DecodeError& error, QLatin1StringView key)
{
    // Segments join with a dot except before an index: "status" becomes "[2].status" and then
    // "items[2].status".
    if (error.path.isEmpty() || error.path.startsWith(QLatin1Char('[')))
        error.path.prepend(key);
    else
        error.path.prepend(key + QLatin1Char('.'));
}

void prependIndex(DecodeError& error, qsizetype index)
{
    const QString segment = QStringLiteral("[%1]").arg(index);
    if (error.path.isEmpty() || error.path.startsWith(QLatin1Char('[')))
        error.path.prepend(segment);
    else
        error.path.prepend(segment + QLatin1Char('.'));
}

bool wholeNumber(double number, qint64& out)
{
    // 2^63 is exact as a double, so the upper bound is exclusive and the lower one inclusive; NaN
    // fails the fraction test and infinities fail the range.
    if (std::trunc(number) != number || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        return false;
    out = qint64(number);
    return true;
}

bool integralValue(const QJsonValue& value, qint64& out)
{
    if (!value.isDouble() || !wholeNumber(value.toDouble(), out))
        return false;
    // Exact also beyond the doubles' 53 bits.
    out = value.toInteger();
    return true;
}

} // namespace app::record::detail
