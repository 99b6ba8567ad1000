#pragma once

#include "Platform/Net/HttpSession.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkDiskCache;

namespace platform {

struct ImageResult {
    enum class Source { Memory, Disk, Network };

    QPixmap pixmap; // null on failure
    Source source = Source::Network;
    QString errorText;

    bool ok() const { return !pixmap.isNull(); }
};

// Loads remote images for views, with a memory cache and a disk cache. Each target (a view, a
// cell) has at most one load at a time: a new load for the same target cancels the earlier one,
// whose callback then never runs, so a recycled cell never shows another row's image. Callbacks
// never run after their target is destroyed. A memory hit is delivered before `load` returns;
// everything else later, on the main thread. Placeholders are the caller's business.
class ImageLoader : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ImageLoader)
public:
    using Callback = std::function<void(const ImageResult&)>;

    ImageLoader(HttpSession& session, const QString& diskCacheDir, QObject* parent = nullptr);
    ~ImageLoader() override;

    // Uses the shared session and the app's cache folder.
    static ImageLoader& shared();

    // `target` is the view the image is for; it must not be null.
    void load(const QUrl& url, QObject* target, Callback callback);
    void cancel(QObject* target);
    bool isLoading(QObject* target) const { return m_loads.contains(target); }

    void setMemoryLimit(qint64 bytes) { m_memory.setMaxCost(bytes); }
    void clearMemory() { m_memory.clear(); }

private:
    struct Load {
        quint64 token = 0;
        HttpHandle http;
        QMetaObject::Connection destroyed;
    };

    void fromDiskOrNetwork(const QUrl& url, QObject* target, quint64 token, Callback callback);
    void fromNetwork(const QUrl& url, QObject* target, quint64 token, Callback callback);
    bool isCurrent(QObject* target, quint64 token) const;
    // Ends the target's load and runs its callback with the result.
    void deliver(QObject* target, const ImageResult& result, const Callback& callback);
    std::optional<QPixmap> readDisk(const QUrl& url) const;
    void writeDisk(const QUrl& url, const QByteArray& bytes);
    void remember(const QUrl& url, const QPixmap& pixmap);

    HttpSession& m_session;
    QNetworkDiskCache* m_disk;
    QCache<QString, QPixmap> m_memory;
    QHash<QObject*, Load> m_loads;
    quint64 m_nextToken = 1;
};

} // namespace platform
