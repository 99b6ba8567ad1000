/*
 * Builds the compact JSON responses the routes return. json() writes a body with a status, and the
 * other helpers set a body shape on top of it: {"message": ...} for failures, {"errors": [...]}
 * with 422 for validation, a bare JSON string, or the administration envelope with code, status
 * and data.
 */
#include "Reply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sample::reply {

QHttpServerResponse json(const QJsonValue& body, int status)
{
    // An array is written as is. Any other value goes through toObject, so a string or number body
    // comes out as {}.
    const QByteArray data = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    return QHttpServerResponse(QByteArrayLiteral("application/json"), data,
                               QHttpServerResponder::StatusCode(status));
}

QHttpServerResponse message(int status, const QString& text)
{
    return json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

QHttpServerResponse invalid(const QString& text)
{
    return json(
        QJsonObject{{QStringLiteral("errors"), QJsonArray{QJsonObject{{QStringLiteral("message"), text}}}}},
        422);
}

QHttpServerResponse text(const QString& value)
{
    // QJsonDocument writes only objects and arrays: write a one-element array and keep its element.
    QByteArray data = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the surrounding brackets, so ["a"] becomes "a" and keeps whatever escaping
    // QJsonDocument applied.
    data = data.mid(1, data.size() - 2);
    return QHttpServerResponse(QByteArrayLiteral("application/json"), data,
                               QHttpServerResponder::StatusCode::Ok);
}

QHttpServerResponse preview(int code, const QJsonValue& data, const QJsonObject& extra)
{
    QJsonObject body = extra;
    body.insert(QStringLiteral("code"), code);
    // Only code 200 is labelled success. Code, status and data replace any extra key of the same
    // name.
    body.insert(QStringLiteral("status"), code == 200 ? QStringLiteral("success") : QStringLiteral("error"));
    if (!data.isUndefined()) {
        body.insert(QStringLiteral("data"), data);
    }
    // The HTTP status follows the code, as the service does; the app reads only the code.
    return json(body, code == 201 ? 200 : code);
}

QHttpServerResponse methodNotAllowed()
{
    return message(405, QStringLiteral("This method is not allowed for this address."));
}

QHttpServerResponse notFound(const QString& what)
{
    return message(404, QStringLiteral("%1 not found.").arg(what));
}

} // namespace sample::reply
