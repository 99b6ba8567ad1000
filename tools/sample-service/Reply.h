#pragma once

#include <QHttpServerResponse>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace sample::reply {

// A JSON answer with any status, also the service's own 419 and 420.
QHttpServerResponse json(const QJsonValue& body, int status = 200);
// {"message": text}: what the app shows for most failures.
QHttpServerResponse message(int status, const QString& text);
// {"errors": [{"message": text}]}: validation failures.
QHttpServerResponse invalid(const QString& text);
// A bare JSON string as the whole body.
QHttpServerResponse text(const QString& value);
// Administration answers: judged by the "code" inside the body.
QHttpServerResponse preview(int code, const QJsonValue& data, const QJsonObject& extra = {});

QHttpServerResponse methodNotAllowed();
QHttpServerResponse notFound(const QString& what);

} // namespace sample::reply
