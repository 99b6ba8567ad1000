/*
 * Reads error bodies in two ways: errorMessage picks the server's message out of a JSON object and
 * tells unparseable input apart from JSON that is not an object, and isCouponRefusal looks for the
 * coupon refusal texts in a raw body.
 */
#include "App/Network/ErrorBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace app::ErrorBody {

Outcome errorMessage(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Unparseable input yields NoMessage; only valid JSON whose top level is an array or a scalar
    // yields NotAnObject.
    if (error.error != QJsonParseError::NoError) {
        return NoMessage{};
    }
    if (!document.isObject()) {
        return NotAnObject{};
    }
    const QJsonObject object = document.object();
    const QJsonArray errors = object.value(QLatin1String("errors")).toArray();
    if (!errors.isEmpty()) {
        // A first element that is not an object reads as an empty object, so it has no message and
        // the search falls through to the top-level keys.
        const QJsonValue first = errors.first().toObject().value(QLatin1String("message"));
        if (first.isString()) {
            return first.toString();
        }
    }
    for (const char* key : {"error", "message"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString()) {
            return value.toString();
        }
    }
    return NoMessage{};
}

bool isCouponRefusal(const QByteArray& body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Lowercasing makes the match ignore case, and a body that is not valid UTF-8 is never treated
    // as a refusal.
    const QString text = QString(decoder(body)).toLower();
    if (decoder.hasError()) {
        return false;
    }
    return text.contains(QLatin1String("invalid coupon code!")) ||
           text.contains(QLatin1String("invalid coupan code!")) ||
           text.contains(QLatin1String("coupon expired!"));
}

} // namespace app::ErrorBody
