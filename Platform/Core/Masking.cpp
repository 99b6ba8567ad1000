/*
 * Hides credential values in headers, JSON, form bodies and URL queries by replacing them with the
 * mask string, keeping names, keys and structure. Sensitivity is one substring test on lower-cased
 * names, shared by every entry point, and headers add a few exact credential names.
 */
#include "Platform/Core/Masking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace platform::Masking {

bool isSensitiveField(const QString& name)
{
    const QString lower = name.toLower();
    // A substring match, so 'refresh_token', 'Password' and 'X-Api-Secret' all count.
    return lower.contains(QLatin1String("pass")) || lower.contains(QLatin1String("token")) ||
           lower.contains(QLatin1String("secret"));
}

bool isCredentialHeader(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("authorization") || lower == QLatin1String("key") ||
           lower == QLatin1String("cookie") || lower == QLatin1String("set-cookie") || isSensitiveField(name);
}

QList<QPair<QByteArray, QByteArray>> headers(const QList<QPair<QByteArray, QByteArray>>& list)
{
    QList<QPair<QByteArray, QByteArray>> result;
    result.reserve(list.size());
    for (const auto& [name, value] : list) {
        // Names and order are kept; only the value of a credential header is replaced.
        result.append({name, isCredentialHeader(QString::fromLatin1(name)) ? QByteArray(mask) : value});
    }
    return result;
}

QString headersText(const QList<QPair<QByteArray, QByteArray>>& list)
{
    QStringList parts;
    for (const auto& [name, value] : headers(list)) {
        // Example: Accept: json and Cookie: a=1 give ["Accept": "json", "Cookie": "********"].
        parts << QStringLiteral("\"%1\": \"%2\"").arg(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

QJsonValue json(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A sensitive key has its whole value replaced, even an object or array; other values
            // are searched further.
            it.value() =
                isSensitiveField(it.key()) ? QJsonValue(QString::fromLatin1(mask)) : json(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        // Array elements have no key, so they are masked only inside the objects they contain.
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            *it = json(*it);
        }
        return array;
    }
    return value;
}

namespace {

bool looksFormEncoded(const QByteArray& body)
{
    // Text with spaces or newlines, or with no '=', is not treated as a form body.
    if (body.isEmpty() || body.contains(' ') || body.contains('\n') || !body.contains('=')) {
        return false;
    }
    return true;
}

QString maskQuery(const QString& query)
{
    QStringList pairs = query.split(QLatin1Char('&'));
    for (QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // The key is percent-decoded before the test, so encoded keys are checked in readable
        // form; a pair without '=' is left as it is.
        const QString key = QUrl::fromPercentEncoding(pair.left(eq < 0 ? pair.size() : eq).toUtf8());
        if (eq >= 0 && isSensitiveField(key)) {
            // Keeps the key and '=' as written and replaces only the value: 'password=x' becomes
            // 'password=********'.
            pair = pair.left(eq + 1) + QLatin1String(mask);
        }
    }
    return pairs.join(QLatin1Char('&'));
}

} // namespace

QString body(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // JSON is re-serialized compactly, so the spacing of the output differs from the input.
    if (error.error == QJsonParseError::NoError) {
        if (document.isObject()) {
            return QString::fromUtf8(
                QJsonDocument(json(document.object()).toObject()).toJson(QJsonDocument::Compact));
        }
        if (document.isArray()) {
            return QString::fromUtf8(
                QJsonDocument(json(document.array()).toArray()).toJson(QJsonDocument::Compact));
        }
    }
    // Example: 'user=a&token=b' gives 'user=a&token=********'.
    if (looksFormEncoded(data)) {
        return maskQuery(QString::fromUtf8(data));
    }
    return QString::fromUtf8(data);
}

QString url(const QString& text)
{
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question < 0) {
        return text;
    }
    const qsizetype hash = text.indexOf(QLatin1Char('#'), question);
    // The query runs from after '?' to before '#', and the fragment is kept unmasked. Example:
    // '/p?token=abc#top' gives '/p?token=********#top'.
    const QString query = text.mid(question + 1, hash < 0 ? -1 : hash - question - 1);
    return text.left(question + 1) + maskQuery(query) + (hash < 0 ? QString() : text.mid(hash));
}

} // namespace platform::Masking
