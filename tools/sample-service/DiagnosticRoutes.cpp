#include "Routes.h"

#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <QtEndian>
#include <memory>

namespace sample {

namespace {

QJsonObject echo(const QHttpServerRequest& request)
{
    QJsonArray headers;
    for (const auto& [name, value] : request.headers()) {
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromUtf8(value)});
    }
    return QJsonObject{{QStringLiteral("method"), methodName(request.method())},
                       {QStringLiteral("path"), request.url().path()},
                       {QStringLiteral("query"), request.url().query(QUrl::FullyEncoded)},
                       {QStringLiteral("headers"), headers},
                       {QStringLiteral("body"), QString::fromUtf8(request.body())}};
}

// Answers later from the event loop, so a slow route never holds up other connections. A client
// that goes away first takes the pending answer with it.
void answerAfter(int milliseconds, QHttpServerResponder&& responder, QHttpServerResponse response)
{
    auto pendingResponder = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto pendingResponse = std::make_shared<QHttpServerResponse>(std::move(response));
    QTimer::singleShot(
        qMax(0, milliseconds), pendingResponder->socket(),
        [pendingResponder, pendingResponse] { pendingResponse->write(std::move(*pendingResponder)); });
}

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray typed = QByteArray(type) + data;
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += typed;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return chunk + crc;
}

// The colour of a sample image: six hex digits in the name give that colour, any other name a
// colour derived from it, so different names give different images.
quint32 imageColour(const QString& name)
{
    bool ok = false;
    const uint value = name.toUInt(&ok, 16);
    if (ok && name.size() == 6) {
        return value;
    }
    return qHash(name) & 0xFFFFFFu;
}

// A small solid RGB PNG; the service has no image library, and a PNG of one colour is short.
QByteArray solidPng(quint32 colour, int side)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // truecolour
    QByteArray row(1, '\0');
    for (int x = 0; x < side; ++x) {
        row.append(char((colour >> 16) & 0xFF))
            .append(char((colour >> 8) & 0xFF))
            .append(char(colour & 0xFF));
    }
    // qCompress writes a 4-byte length before the zlib stream PNG expects.
    const QByteArray pixels = qCompress(row.repeated(side)).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", {});
}

int delayFrom(const QHttpServerRequest& request)
{
    return QUrlQuery(request.url()).queryItemValue(QStringLiteral("delay")).toInt();
}

} // namespace

void addDiagnosticRoutes(RouteContext& context)
{
    auto log = context.log;
    context.server.route(QStringLiteral("/echo"), [log](const QHttpServerRequest& request) {
        log(request);
        return QHttpServerResponse(echo(request));
    });
    context.server.route(QStringLiteral("/status/<arg>"), [log](int code, const QHttpServerRequest& request) {
        log(request);
        if (code < 100 || code > 599) {
            return QHttpServerResponse(
                QJsonObject{{QStringLiteral("message"), QStringLiteral("No such status.")}},
                QHttpServerResponse::StatusCode::BadRequest);
        }
        return QHttpServerResponse(QJsonObject{{QStringLiteral("status"), code}},
                                   QHttpServerResponse::StatusCode(code));
    });
    context.server.route(
        QStringLiteral("/delay/<arg>"),
        [log](int milliseconds, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            log(request);
            answerAfter(milliseconds, std::move(responder),
                        QHttpServerResponse(QJsonObject{{QStringLiteral("delay"), milliseconds}}));
        });
    context.server.route(
        QStringLiteral("/image/<arg>.png"),
        [log](const QString& name, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            log(request);
            answerAfter(delayFrom(request), std::move(responder),
                        QHttpServerResponse(QByteArrayLiteral("image/png"), solidPng(imageColour(name), 16)));
        });
}

} // namespace sample
