/*
 * Turns an HttpRequest into a SentRequest. parseUrl checks the URL first, and mergedHeaders folds
 * repeated header names into one line. Parameters then go into the body as JSON or form data, or
 * into the query for GET and DELETE. appendPairs walks nested maps and lists recursively, so
 * formEncode yields flat key=value pairs joined by '&'. Content-Type and User-Agent are added
 * last, and only when the caller's headers do not already name them, so a caller's own value wins.
 */
#include "Platform/Net/HttpEncoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace platform::HttpEncoding {

namespace {

// Percent-encodes the UTF-8 bytes of text and leaves only unreserved characters as they are. Keys
// go through it too, so the brackets added by appendPairs are encoded: "a[b]" becomes "a%5Bb%5D".
QByteArray escape(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

// The recursion builds the key path: {"a": {"b": [1, 2]}} gives a[b][]=1 and a[b][]=2 before
// escaping. An empty map or list adds no pair, so its key is absent from the output.
void appendPairs(const QString& key, const QVariant& value, QList<QByteArray>& pairs)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            appendPairs(key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value(), pairs);
        }
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant& item : value.toList()) {
            appendPairs(key + QLatin1String("[]"), item, pairs);
        }
    } else if (value.typeId() == QMetaType::Bool) {
        // Booleans become 1 and 0 rather than the "true" and "false" that toString would give.
        pairs.append(escape(key) + '=' + (value.toBool() ? "1" : "0"));
    } else {
        // Any other value goes through QVariant::toString; a null or unconvertible value gives an
        // empty string, so the pair reads "key=".
        pairs.append(escape(key) + '=' + escape(value.toString()));
    }
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    // Header names compare case-insensitively, as HTTP names do, so a caller's "content-type"
    // suppresses the default Content-Type.
    return std::any_of(headers.cbegin(), headers.cend(), [&](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// One line per name: a repeated name keeps its first place and joins its values, which HTTP
// treats the same as separate lines.
HttpHeaders mergedHeaders(const HttpHeaders& headers)
{
    HttpHeaders result;
    for (const auto& [name, value] : headers) {
        auto same = std::find_if(result.begin(), result.end(), [&](const auto& header) {
            return header.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same == result.end()) {
            result.append({name, value});
        } else {
            // Example: "Accept: a" followed by "accept: b" gives one line "Accept: a, b", under
            // the first spelling and in the first position.
            same->second += ", " + value;
        }
    }
    return result;
}

bool parametersInQuery(HttpMethod method)
{
    // Only consulted for Url encoding. POST and PUT put their form parameters in the body instead.
    return method == HttpMethod::Get || method == HttpMethod::Delete;
}

} // namespace

QByteArray methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Delete:
        return "DELETE";
    }
    // Reached only for a value outside the enum, such as a cast integer, since the switch names
    // every enumerator.
    return "GET";
}

QByteArray formEncode(const QVariantMap& parameters)
{
    QList<QByteArray> pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        appendPairs(it.key(), it.value(), pairs);
    }
    // An empty map gives an empty array, and prepare then leaves the query untouched.
    return pairs.join('&');
}

QByteArray jsonEncode(const QVariantMap& parameters)
{
    // An empty map still gives "{}", so a Json request with empty parameters sends a body.
    return QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact);
}

std::optional<QUrl> parseUrl(const QString& text, QString* error)
{
    // The checks run in order and the first failure sets the reason. The empty check comes first,
    // so whitespace-only text gets its own message. A relative URL fails on the scheme check.
    // error may be null; the nullopt alone then reports the failure.
    const QUrl url(text, QUrl::StrictMode);
    QString reason;
    if (text.trimmed().isEmpty()) {
        reason = QStringLiteral("The URL is empty.");
    } else if (!url.isValid()) {
        reason = QStringLiteral("The URL is not valid: ") + url.errorString();
    } else if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        reason = QStringLiteral("Only http and https URLs can be requested.");
    } else if (url.host().isEmpty()) {
        reason = QStringLiteral("The URL has no host.");
    }
    if (!reason.isEmpty()) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    }
    return url;
}

// Fails only when parseUrl does, leaving error as parseUrl set it. Example: GET with {"q": "a b"}
// on a URL whose query is p=1 ends in ?p=1&q=a%20b with no body. POST with the same parameters
// sends the body q=a%20b with the form Content-Type.
std::optional<SentRequest> prepare(const HttpRequest& request, const QString& userAgent, QString* error)
{
    std::optional<QUrl> url = parseUrl(request.url, error);
    if (!url) {
        return std::nullopt;
    }
    SentRequest sent;
    sent.method = request.method;
    sent.headers = mergedHeaders(request.headers);
    QByteArray contentType;
    // Without parameters there is no body and no Content-Type. Json encoding ignores the method,
    // so even a GET carries the JSON body.
    if (request.parameters) {
        if (request.encoding == ParameterEncoding::Json) {
            sent.body = jsonEncode(*request.parameters);
            contentType = "application/json";
        } else if (parametersInQuery(request.method)) {
            const QByteArray query = formEncode(*request.parameters);
            if (!query.isEmpty()) {
                // The existing query is read fully encoded so it joins the already-encoded new
                // pairs in one form. It keeps its place, and the new pairs follow after '&'.
                const QString existing = url->query(QUrl::FullyEncoded);
                url->setQuery((existing.isEmpty() ? QString() : existing + QLatin1Char('&')) +
                              QString::fromLatin1(query));
            }
        } else {
            sent.body = formEncode(*request.parameters);
            contentType = "application/x-www-form-urlencoded; charset=utf-8";
        }
    }
    // Set only when a body was built, so parameters placed in the query add no Content-Type.
    if (!contentType.isEmpty() && !hasHeader(sent.headers, "Content-Type")) {
        sent.headers.append({"Content-Type", contentType});
    }
    if (!userAgent.isEmpty() && !hasHeader(sent.headers, "User-Agent")) {
        sent.headers.append({"User-Agent", userAgent.toUtf8()});
    }
    sent.url = *url;
    return sent;
}

} // namespace platform::HttpEncoding
