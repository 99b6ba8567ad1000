#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <memory>

namespace platform {

class ModelDownloadProgress;

// Fetches a language's model from the model host: the checksum list first, then the archive, which is
// checked and unpacked into the given folder. Progress follows the archive's bytes.
class ModelDownloader : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ModelDownloader)
public:
    explicit ModelDownloader(QUrl host, QObject* parent = nullptr);

    // Deleting the returned object stops the download.
    std::unique_ptr<ModelDownloadProgress> download(const QString& language, const QString& targetDir);

    static constexpr int transferTimeoutMs = 30000;

private:
    void fetchArchive(ModelDownloadProgress* progress, const QString& language, const QString& targetDir,
                      const QByteArray& checksum);
    QNetworkReply* get(const QString& fileName);

    QUrl m_host;
    QNetworkAccessManager m_network;
};

} // namespace platform
