#pragma once

#include <QImage>
#include <QUrl>
#include <functional>

namespace platform {

// What ImageView needs of an image loader: start loading url, deliver the image (null on failure)
// on the main thread, and return a function that cancels the request.
using ImageDelivery = std::function<void(const QImage& image)>;
using ImageCancel = std::function<void()>;
using ImageSource = std::function<ImageCancel(const QUrl& url, ImageDelivery deliver)>;

} // namespace platform
