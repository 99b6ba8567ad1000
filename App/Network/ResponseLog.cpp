/*
 * Writes the console record of each exchange and the short status line. A body is printed only
 * when it is non-empty, is replaced by a placeholder when it is not UTF-8, and goes through
 * masking when it may hold credentials.
 */
#include "App/Network/ResponseLog.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Masking.h"

#include <QStringDecoder>

namespace app::ResponseLog {

namespace {

bool isUtf8(const QByteArray& bytes)
{
    // A fresh decoder on each call keeps an error from one body from carrying over; the decoded
    // text is thrown away because only the error flag matters.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// Field names that are masked all contain one of these, so a body without any of them is
// printed as it is, sparing a parse of every answer.
bool mayHoldSecrets(const QByteArray& bytes)
{
    // The check ignores case, so a field such as "accessToken" matches "token"; a match only sends
    // the body to masking, which does the parsing.
    const QByteArray lower = bytes.toLower();
    return lower.contains("pass") || lower.contains("token") || lower.contains("secret");
}

QString bodyText(const QByteArray& bytes, const QString& notText)
{
    if (!isUtf8(bytes)) {
        return notText;
    }
    return mayHoldSecrets(bytes) ? platform::Masking::body(bytes) : QString::fromUtf8(bytes);
}

} // namespace

void printExchange(const platform::HttpResponse& response)
{
    using platform::Console::print;
    const auto& request = response.request;
    // With no request or an empty URL this prints "No url"; otherwise the fully encoded URL is
    // masked before it is printed.
    const QString url = request && !request->url.isEmpty()
                            ? platform::Masking::url(request->url.toString(QUrl::FullyEncoded))
                            : QStringLiteral("No url");
    print(QStringLiteral("Request URL : ") + url);
    print(QStringLiteral("Request Headers : ") +
          (request ? platform::Masking::headersText(request->headers) : QStringLiteral("No headers")));
    // The request body line is left out entirely when there is no request or its body is empty.
    if (request && !request->body.isEmpty()) {
        print(QStringLiteral("Request Body : ") + bodyText(request->body, QStringLiteral("No body")));
    }
    if (!response.body.isEmpty()) {
        print(QStringLiteral("Response Data : ") + bodyText(response.body, QStringLiteral("No data")));
    }
}

QString statusLine(int status)
{
    // 419 and 420 are the statuses that responseOutcome turns into accessTokenMissing and
    // clientRefused.
    switch (status) {
    case 200:
        return QStringLiteral("Ok : 200");
    case 204:
        return QStringLiteral("No Content : 204");
    case 400:
        return QStringLiteral("Bad request : 400");
    case 401:
        return QStringLiteral("Processing: 401");
    case 403:
        return QStringLiteral("Forbidden : 403");
    case 404:
        return QStringLiteral("Not Found : 404");
    case 408:
        return QStringLiteral("Request Timed Out: 408");
    case 419:
        return QStringLiteral("No Content : 419");
    case 420:
        return QStringLiteral("Refused : 420");
    case 422:
        return QStringLiteral("Unprocessable Entity : 422");
    case 500:
        return QStringLiteral("Internal Server Error : 500");
    default:
        return QStringLiteral("Default: Status code");
    }
}

} // namespace app::ResponseLog
