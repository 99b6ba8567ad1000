/*
 * Gathers one request's headers, method and parameters. Query pairs are read first and the body's
 * fields are laid over them, so a body key replaces a query key of the same name.
 */
#include "RequestData.h"

#include <QJsonDocument>
#include <QUrl>

namespace sample {

RequestData::RequestData(const QHttpServerRequest& request)
    : m_headers(request.headers())
    , m_method(request.method())
    , m_params(formPairs(request.url().query(QUrl::FullyEncoded).toLatin1()))
{
    const QByteArray body = request.body().trimmed();
    if (body.isEmpty()) {
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    QJsonObject fromBody;
    if (error.error == QJsonParseError::NoError) {
        // Valid JSON that is not an object, such as an array, is flagged; object() then yields {}
        // and adds nothing.
        m_bodyMalformed = !document.isObject();
        fromBody = document.object();
    } else if (body.startsWith('{') || body.startsWith('[')) {
        m_bodyMalformed = true;
    } else {
        fromBody = formPairs(body);
    }
    for (auto it = fromBody.begin(); it != fromBody.end(); ++it) {
        m_params.insert(it.key(), it.value());
    }
}

QString RequestData::header(const QByteArray& name) const
{
    // The first header with that name wins. An absent header and an empty one both give "", which
    // is why hasHeader exists.
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(value);
        }
    }
    return {};
}

bool RequestData::hasHeader(const QByteArray& name) const
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString RequestData::text(const QString& key) const
{
    return m_params.value(key).toString();
}

QJsonObject RequestData::formPairs(const QByteArray& encoded)
{
    QJsonObject pairs;
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf('=');
        // '+' becomes a space before percent-decoding, so "a%2Bb+c" decodes to "a+b c". A pair
        // with no '=' gives its key an empty value, and a repeated key keeps its last value.
        auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        const QString key = decode(equals < 0 ? pair : pair.left(equals));
        pairs.insert(key, equals < 0 ? QString() : decode(pair.mid(equals + 1)));
    }
    return pairs;
}

} // namespace sample
