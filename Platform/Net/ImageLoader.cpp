/*
 * ImageLoader keeps one Load per target in m_loads, keyed by the target pointer and stamped with a
 * token from m_nextToken. load answers memory hits at once and otherwise defers to the main queue.
 * There fromDiskOrNetwork tries the disk cache, then fromNetwork sends a request through the
 * HttpSession. The deferred step and the network completion both check isCurrent first, so a
 * cancelled or replaced load never reaches its callback. Successful loads fill QCache with the
 * decoded pixmap and QNetworkDiskCache with the raw bytes, which expire after seven days.
 */
#include "Platform/Net/ImageLoader.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/MainQueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>

namespace platform {

namespace {

constexpr qint64 memoryLimitBytes = 64LL * 1024 * 1024;
constexpr qint64 diskLimitBytes = 200LL * 1024 * 1024;
constexpr int diskLifetimeDays = 7;

qint64 costOf(const QPixmap& pixmap)
{
    // Approximate size in bytes, never below 1: a 100×50 pixmap at depth 32 costs 100 × 50 × 4 =
    // 20000 against the 64 MiB limit.
    return qMax<qint64>(1, qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth() / 8));
}

} // namespace

ImageLoader::ImageLoader(HttpSession& session, const QString& diskCacheDir, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_disk(new QNetworkDiskCache(this))
    , m_memory(memoryLimitBytes)
{
    m_disk->setCacheDirectory(diskCacheDir);
    m_disk->setMaximumCacheSize(diskLimitBytes);
}

ImageLoader::~ImageLoader()
{
    // The keys are copied because cancel erases entries from m_loads.
    const QList<QObject*> targets = m_loads.keys();
    for (QObject* target : targets) {
        cancel(target);
    }
}

ImageLoader& ImageLoader::shared()
{
    static ImageLoader* loader =
        new ImageLoader(HttpSession::shared(),
                        QDir(AppPaths::ensureDir(AppPaths::cacheDir())).filePath(QStringLiteral("images")),
                        QCoreApplication::instance());
    return *loader;
}

void ImageLoader::load(const QUrl& url, QObject* target, Callback callback)
{
    // Cancelling first makes this load replace any earlier one for the target, even when it ends
    // as a memory hit.
    cancel(target);
    if (const QPixmap* cached = m_memory.object(url.toString())) {
        callback(ImageResult{*cached, ImageResult::Source::Memory, {}});
        return;
    }
    // The token tells this load apart from an earlier one for the same target pointer, for example
    // after cancel followed by load.
    const quint64 token = m_nextToken++;
    Load& entry = m_loads[target];
    entry.token = token;
    // Destroying the target cancels its load. An object later created at the same address gets a
    // new token, so stale steps still fail isCurrent.
    entry.destroyed = connect(target, &QObject::destroyed, this, [this, target] { cancel(target); });
    // Reading the disk is left to the next turn so that the caller finishes setting up its view.
    MainQueue::async(this, [this, url, target, token, callback = std::move(callback)]() mutable {
        if (isCurrent(target, token)) {
            fromDiskOrNetwork(url, target, token, std::move(callback));
        }
    });
}

void ImageLoader::cancel(QObject* target)
{
    const auto it = m_loads.find(target);
    if (it == m_loads.end()) {
        return;
    }
    // The entry is copied before erasing. The HTTP cancel completes its task later with Aborted,
    // and that completion then fails isCurrent.
    const Load entry = *it;
    m_loads.erase(it);
    disconnect(entry.destroyed);
    entry.http.cancel();
}

bool ImageLoader::isCurrent(QObject* target, quint64 token) const
{
    const auto it = m_loads.constFind(target);
    return it != m_loads.cend() && it->token == token;
}

void ImageLoader::fromDiskOrNetwork(const QUrl& url, QObject* target, quint64 token, Callback callback)
{
    if (std::optional<QPixmap> pixmap = readDisk(url)) {
        remember(url, *pixmap);
        // A disk hit also fills the memory cache, so the next load for this URL returns before
        // load does.
        deliver(target, ImageResult{*pixmap, ImageResult::Source::Disk, {}}, callback);
        return;
    }
    fromNetwork(url, target, token, std::move(callback));
}

void ImageLoader::fromNetwork(const QUrl& url, QObject* target, quint64 token, Callback callback)
{
    HttpRequest request;
    request.url = url.toString();
    // The completion captures target and token rather than the Load, since by the time it runs the
    // entry may be gone or belong to a newer load.
    HttpHandle handle =
        m_session.send(request, [this, url, target, token, callback](const HttpResponse& response) {
            if (!isCurrent(target, token)) {
                return;
            }
            ImageResult result;
            // result.pixmap stays null on every failure branch, so ok() is false there.
            if (!response.hasStatus()) {
                result.errorText = response.errorText;
            } else if (*response.status != 200) {
                result.errorText =
                    QStringLiteral("The image could not be loaded (status %1).").arg(*response.status);
            } else if (!result.pixmap.loadFromData(response.body)) {
                result.errorText = QStringLiteral("The image data could not be read.");
            } else {
                remember(url, result.pixmap);
                writeDisk(url, response.body);
            }
            deliver(target, result, callback);
        });
    // send never completes inside its own call, so the entry that passed isCurrent is still this
    // load's when the handle is stored.
    m_loads[target].http = handle;
}

void ImageLoader::deliver(QObject* target, const ImageResult& result, const Callback& callback)
{
    // The entry is erased before the callback, so a new load that the callback starts for the same
    // target is not erased.
    const auto it = m_loads.find(target);
    if (it != m_loads.end()) {
        disconnect(it->destroyed);
        m_loads.erase(it);
    }
    callback(result);
}

std::optional<QPixmap> ImageLoader::readDisk(const QUrl& url) const
{
    const QNetworkCacheMetaData meta = m_disk->metaData(url);
    // A missing or expired entry counts as a miss, and the request goes to the network.
    if (!meta.isValid() || meta.expirationDate() < QDateTime::currentDateTimeUtc()) {
        return std::nullopt;
    }
    // The caller owns the device that data returns, so it is deleted here. Entries that cannot be
    // read or decoded are removed so they are not tried again.
    std::unique_ptr<QIODevice> device(m_disk->data(url));
    QPixmap pixmap;
    if (!device || !pixmap.loadFromData(device->readAll())) {
        m_disk->remove(url);
        return std::nullopt;
    }
    return pixmap;
}

void ImageLoader::writeDisk(const QUrl& url, const QByteArray& bytes)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    // The expiry is always seven days from writing, whatever the server's caching headers say.
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(diskLifetimeDays));
    QIODevice* device = m_disk->prepare(meta);
    // When prepare gives no device, the image is just not stored on disk.
    if (!device) {
        return;
    }
    device->write(bytes);
    m_disk->insert(device);
}

void ImageLoader::remember(const QUrl& url, const QPixmap& pixmap)
{
    // QCache owns the copy and evicts by cost; a copy costing more than the limit is deleted at
    // once.
    m_memory.insert(url.toString(), new QPixmap(pixmap), costOf(pixmap));
}

} // namespace platform
