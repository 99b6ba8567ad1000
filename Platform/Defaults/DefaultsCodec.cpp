/*
 * Converts each stored value to and from a JSON object with exactly two members, {"kind": ...,
 * "value": ...}. encode dispatches on the QVariant's type and returns nothing for any type it does
 * not list. Lists and maps are handled item by item, and a single item that cannot be encoded or
 * decoded fails the whole list or map. decode accepts only the forms that encode writes, so each
 * kind reads back as one type: QString, bool, qint64, double, QDateTime, QByteArray, QVariantList,
 * QVariantMap or QJsonValue.
 */
#include "Platform/Defaults/DefaultsCodec.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace platform::DefaultsCodec {

namespace {

const QString kindField = QStringLiteral("kind");
const QString valueField = QStringLiteral("value");

QJsonValue tagged(const QString& kind, const QJsonValue& value)
{
    return QJsonObject{{kindField, kind}, {valueField, value}};
}

// JSON has no infinities or NaN, and its numbers lose integers past 2^53.
QJsonValue encodeDouble(double number)
{
    // Non-finite values become the strings "nan", "inf" and "-inf", which decodeDouble maps back.
    // Finite values stay JSON numbers.
    if (std::isnan(number)) {
        return QStringLiteral("nan");
    }
    if (std::isinf(number)) {
        return number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    }
    return number;
}

std::optional<double> decodeDouble(const QJsonValue& value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    // toString gives an empty string for a non-string value, so anything other than a number or
    // one of the three words is rejected.
    const QString text = value.toString();
    if (text == QLatin1String("nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == QLatin1String("inf")) {
        return std::numeric_limits<double>::infinity();
    }
    if (text == QLatin1String("-inf")) {
        return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<QJsonValue> encodeList(const QVariantList& list)
{
    QJsonArray items;
    for (const QVariant& item : list) {
        const auto encoded = encode(item);
        if (!encoded) {
            return std::nullopt;
        }
        items.append(*encoded);
    }
    return tagged(QStringLiteral("list"), items);
}

std::optional<QJsonValue> encodeMap(const QVariantMap& map)
{
    QJsonObject members;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto encoded = encode(it.value());
        if (!encoded) {
            return std::nullopt;
        }
        members.insert(it.key(), *encoded);
    }
    return tagged(QStringLiteral("map"), members);
}

std::optional<QVariant> decodeList(const QJsonValue& value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QVariantList list;
    for (const QJsonValue& item : value.toArray()) {
        const auto decoded = decode(item);
        if (!decoded) {
            return std::nullopt;
        }
        list.append(*decoded);
    }
    return list;
}

std::optional<QVariant> decodeMap(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject members = value.toObject();
    QVariantMap map;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const auto decoded = decode(it.value());
        if (!decoded) {
            return std::nullopt;
        }
        map.insert(it.key(), *decoded);
    }
    return map;
}

std::optional<QVariant> decodeInteger(const QJsonValue& value)
{
    bool ok = false;
    // Integers are kept as decimal text because 9007199254740993 (2^53 + 1) would not survive as a
    // JSON number. toLongLong fails on text that is not a whole number or lies outside the qint64
    // range. A non-string value reads as empty text and fails too.
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? std::optional<QVariant>(QVariant::fromValue(number)) : std::nullopt;
}

std::optional<QVariant> decodeDate(const QJsonValue& value)
{
    // Null is how encode writes an invalid date, so it reads back as an invalid QDateTime rather
    // than failing.
    if (value.isNull()) {
        return QVariant(QDateTime());
    }
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
}

std::optional<QVariant> decodeData(const QJsonValue& value)
{
    if (!value.isString()) {
        return std::nullopt;
    }
    // Any character outside the base64 alphabet makes decoding fail instead of being skipped.
    auto result =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? std::optional<QVariant>(*result) : std::nullopt;
}

} // namespace

std::optional<QJsonValue> encode(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return tagged(QStringLiteral("string"), value.toString());
    case QMetaType::Bool:
        return tagged(QStringLiteral("bool"), value.toBool());
    // All of these fit in qint64, so they share the integer form and read back as qint64.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return tagged(QStringLiteral("integer"), QString::number(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned values above the qint64 maximum, such as 2^63, have no integer form and are
        // refused. Smaller ones are stored like signed ones.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return tagged(QStringLiteral("integer"), QString::number(value.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return tagged(QStringLiteral("double"), encodeDouble(value.toDouble()));
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        // Dates are stored in UTC with milliseconds, and an invalid date is stored as null.
        return tagged(QStringLiteral("date"),
                      date.isValid() ? QJsonValue(date.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue());
    }
    case QMetaType::QByteArray:
        return tagged(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QVariantList:
    // A QStringList is stored as a list and reads back as a QVariantList of strings. In the same
    // way, a QVariantHash below reads back as a QVariantMap.
    case QMetaType::QStringList:
        return encodeList(value.toList());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return encodeMap(value.toMap());
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.value<QJsonValue>();
        // An undefined JSON value has no stored form and is refused.
        return json.isUndefined() ? std::nullopt : std::optional(tagged(QStringLiteral("json"), json));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QVariant> decode(const QJsonValue& stored)
{
    const QJsonObject object = stored.toObject();
    // A missing or non-string kind reads as empty text and matches none of the kinds below.
    if (object.size() != 2 || !object.contains(valueField)) {
        return std::nullopt;
    }
    const QString kind = object.value(kindField).toString();
    const QJsonValue value = object.value(valueField);
    // A known kind whose value has the wrong JSON type falls through to the end and is rejected.
    if (kind == QLatin1String("string") && value.isString()) {
        return value.toString();
    }
    if (kind == QLatin1String("bool") && value.isBool()) {
        return value.toBool();
    }
    if (kind == QLatin1String("integer")) {
        return decodeInteger(value);
    }
    if (kind == QLatin1String("double")) {
        const auto number = decodeDouble(value);
        return number ? std::optional<QVariant>(*number) : std::nullopt;
    }
    if (kind == QLatin1String("date")) {
        return decodeDate(value);
    }
    if (kind == QLatin1String("data")) {
        return decodeData(value);
    }
    if (kind == QLatin1String("list")) {
        return decodeList(value);
    }
    if (kind == QLatin1String("map")) {
        return decodeMap(value);
    }
    if (kind == QLatin1String("json")) {
        // The value under the json kind is handed back unchanged, whatever its JSON type.
        return QVariant::fromValue(value);
    }
    return std::nullopt;
}

} // namespace platform::DefaultsCodec
