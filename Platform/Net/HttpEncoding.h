#pragma once

#include "Platform/Net/HttpSession.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace platform {

// Turns a request into what goes on the wire: final URL, headers in order, body.
namespace HttpEncoding {

QByteArray methodName(HttpMethod method);

// Form encoding as HTML forms send it: keys in sorted order, nested maps as "key[sub]", lists as
// "key[]", booleans as 1 and 0, everything but unreserved characters percent-encoded.
QByteArray formEncode(const QVariantMap& parameters);
QByteArray jsonEncode(const QVariantMap& parameters);

// Only absolute http and https URLs with a host are usable; otherwise nullopt and the reason.
std::optional<QUrl> parseUrl(const QString& text, QString* error);

std::optional<SentRequest> prepare(const HttpRequest& request, const QString& userAgent, QString* error);

} // namespace HttpEncoding
} // namespace platform
