/*
 * Downloads one language's model in two requests: first the host's SHA256SUMS list, then the
 * language's archive, which ModelArchive checks against the checksum from the list and installs
 * into the target folder. download returns a progress object that the caller owns. Each reply is
 * tied to that object, so destroying it deletes the reply still in flight. The finished handlers
 * use the progress as their connection context, so they cannot run after it is gone. A failure at
 * any step cancels the progress with a TranslationError, and success ends with finish.
 */
#include "Platform/Services/Translation/ModelDownloader.h"

#include "Platform/Services/Translation/ModelArchive.h"
#include "Platform/Services/Translation/ModelDownloadProgress.h"

#include <QNetworkReply>

namespace platform {

namespace {

TranslationError downloadError(const QString& language, const QString& detail)
{
    // Example: "es" with "timed out" gives "The translation model for Spanish could not be
    // downloaded: timed out."
    return {TranslationError::Code::DownloadFailed,
            QStringLiteral("The translation model for %1 could not be downloaded: %2.")
                .arg(languageDisplayName(language), detail)};
}

// The reason a reply failed, in words, or none when it brought a body.
std::optional<QString> replyFailure(QNetworkReply* reply)
{
    // When no HTTP response arrived (refused connection, timeout), the attribute is invalid and
    // toInt gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Success needs both NoError and exactly 200; a 204 with NoError still counts as a failure.
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        return std::nullopt;
    }
    // A real HTTP status is reported as its number rather than Qt's text; for example, 404 gives
    // "the model host answered with status 404".
    if (status != 0 && status != 200) {
        return QStringLiteral("the model host answered with status %1").arg(status);
    }
    // Transport failures with no status fall back to Qt's own description.
    return reply->errorString();
}

} // namespace

ModelDownloader::ModelDownloader(QUrl host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    if (!m_host.path().endsWith(QLatin1Char('/'))) {
        m_host.setPath(m_host.path() + QLatin1Char('/'));
    }
}

QNetworkReply* ModelDownloader::get(const QString& fileName)
{
    // Percent-encoding keeps characters such as '/', '?' or '#' inside the file name, so they do
    // not split the path or start a query or fragment.
    QNetworkRequest request(m_host.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(fileName)))));
    // The reply aborts with an error when no bytes move for 30 seconds, and that error reaches
    // replyFailure like any other.
    request.setTransferTimeout(transferTimeoutMs);
    return m_network.get(request);
}

std::unique_ptr<ModelDownloadProgress> ModelDownloader::download(const QString& language,
                                                                 const QString& targetDir)
{
    auto owned = std::make_unique<ModelDownloadProgress>();
    ModelDownloadProgress* progress = owned.get();
    // The archive is only requested once this list has arrived and names it.
    QNetworkReply* reply = get(QStringLiteral("SHA256SUMS"));
    // Dropping the progress object drops the transfer.
    connect(progress, &QObject::destroyed, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, progress, [=, this] {
        // deleteLater rather than delete, because the handler still reads the reply below;
        // deletion waits for the event loop.
        reply->deleteLater();
        if (const auto failure = replyFailure(reply)) {
            progress->cancel(downloadError(language, *failure));
            return;
        }
        const auto checksum =
            ModelArchive::checksumFor(reply->readAll(), language + ModelArchive::fileExtension);
        // A list that does not name "<language><extension>" means the host has no such model, so
        // this is reported as NoModel rather than DownloadFailed.
        if (!checksum) {
            progress->cancel({TranslationError::Code::NoModel,
                              QStringLiteral("The model host offers no translation model for %1.")
                                  .arg(languageDisplayName(language))});
            return;
        }
        fetchArchive(progress, language, targetDir, *checksum);
    });
    // The handlers only run from the event loop, so the caller can connect to the returned
    // progress before any of them fires.
    return owned;
}

void ModelDownloader::fetchArchive(ModelDownloadProgress* progress, const QString& language,
                                   const QString& targetDir, const QByteArray& checksum)
{
    QNetworkReply* reply = get(language + ModelArchive::fileExtension);
    connect(progress, &QObject::destroyed, reply, &QObject::deleteLater);
    // Unpacking is the last step; the bytes account for all but its share.
    connect(reply, &QNetworkReply::downloadProgress, progress, [progress](qint64 received, qint64 total) {
        // total is -1 when the size is unknown; the fraction is then left unchanged.
        if (total > 0) {
            // Bytes fill only 95%, leaving the rest for unpacking; 50 of 200 bytes gives 0.95 *
            // 0.25 = 0.2375.
            progress->setFractionCompleted(0.95 * double(received) / double(total));
        }
    });
    connect(reply, &QNetworkReply::finished, progress, [=] {
        reply->deleteLater();
        if (const auto failure = replyFailure(reply)) {
            progress->cancel(downloadError(language, *failure));
            return;
        }
        // install returns an error when the check or unpacking fails, and none on success.
        if (auto error = ModelArchive::install(reply->readAll(), checksum, language, targetDir)) {
            progress->cancel(*error);
            return;
        }
        progress->finish();
    });
}

} // namespace platform
