#include "Platform/Net/ImageLoaderSource.h"

#include "Platform/Net/ImageLoader.h"

#include <QPointer>

namespace platform {

ImageSource imageLoaderSource()
{
    return [](const QUrl& url, ImageDelivery deliver) -> ImageCancel {
        // Each request gets its own target, so cancelling is destroying it: the loader then never
        // calls back.
        auto* target = new QObject(&ImageLoader::shared());
        QPointer<QObject> guard(target);
        ImageLoader::shared().load(url, target, [guard, deliver](const ImageResult& result) {
            deliver(result.pixmap.toImage());
            if (guard) {
                guard->deleteLater();
            }
        });
        return [guard] { delete guard.data(); };
    };
}

} // namespace platform
