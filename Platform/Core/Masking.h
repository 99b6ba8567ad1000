#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The one rule by which credentials are hidden before anything is logged or attached to a report.
namespace Masking {

inline constexpr const char* mask = "********";

// Header names whose values are credentials.
bool isCredentialHeader(const QString& name);
// Field names containing "pass", "token" or "secret" in any letter case.
bool isSensitiveField(const QString& name);

QList<QPair<QByteArray, QByteArray>> headers(const QList<QPair<QByteArray, QByteArray>>& headers);
QString headersText(const QList<QPair<QByteArray, QByteArray>>& headers);
// Replaces sensitive field values at any depth.
QJsonValue json(const QJsonValue& value);
// A body as text: JSON bodies and form-encoded bodies are masked field by field; anything else
// is returned as it is.
QString body(const QByteArray& body);
// A URL with sensitive query items masked.
QString url(const QString& url);

} // namespace Masking
} // namespace platform
