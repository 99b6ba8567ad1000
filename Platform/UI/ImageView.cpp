/*
 * Shows a pixmap scaled into the view by a content mode, optionally tinted, and loads URLs through
 * an ImageSource. Every setImage first cancels the pending request and bumps a counter. The
 * delivery callback checks that counter and a guarded pointer, so a late answer, or one that
 * arrives after the view is destroyed, is dropped. A per-view source takes precedence over the
 * shared default.
 */
#include "Platform/UI/ImageView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace platform {

namespace {
ImageSource& defaultSource()
{
    // One instance is shared by every ImageView; while it is empty, URL loads fail at once.
    static ImageSource source;
    return source;
}
} // namespace

ImageView::ImageView(QWidget* parent)
    : View(parent)
{
}

ImageView::~ImageView()
{
    cancel();
}

void ImageView::setDefaultSource(ImageSource source)
{
    defaultSource() = std::move(source);
}

void ImageView::setSource(ImageSource source)
{
    m_source = std::move(source);
}

void ImageView::cancel()
{
    // Bumping the counter invalidates a callback already in flight, even if the source cannot
    // really cancel it.
    ++m_request;
    if (m_cancel)
        std::exchange(m_cancel, {})();
}

void ImageView::setImage(const QPixmap& image)
{
    cancel();
    m_url = QUrl();
    m_image = image;
    update();
}

void ImageView::setImage(const QUrl& url, const QPixmap& placeholder)
{
    cancel();
    m_url = url;
    m_image = placeholder;
    update();
    const ImageSource& source = m_source ? m_source : defaultSource();
    // With an invalid or empty URL, or no source, the placeholder stays and failure is emitted
    // synchronously.
    if (!url.isValid() || url.isEmpty() || !source) {
        emit imageLoaded(false);
        return;
    }
    const quint64 request = m_request;
    QPointer<ImageView> self(this);
    m_cancel = source(url, [self, request](const QImage& image) {
        // A late answer for an earlier URL is dropped.
        if (!self || self->m_request != request)
            return;
        self->m_cancel = {};
        if (!image.isNull()) {
            self->m_image = QPixmap::fromImage(image);
            self->update();
        }
        emit self->imageLoaded(!image.isNull());
    });
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

QRectF ImageView::targetRect(const QSizeF& image, const QRectF& bounds, ContentMode mode)
{
    // An empty image size gives an empty rect, which also avoids dividing by zero below.
    if (image.isEmpty())
        return {};
    switch (mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::Center: {
        QRectF r(QPointF(), image);
        r.moveCenter(bounds.center());
        return r;
    }
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const qreal sx = bounds.width() / image.width();
        const qreal sy = bounds.height() / image.height();
        // Fit takes the smaller scale and fill the larger: a 200x100 image in 100x100 bounds
        // becomes 100x50, or 200x100 cropped by the clip.
        const qreal s = mode == ContentMode::ScaleAspectFit ? qMin(sx, sy) : qMax(sx, sy);
        QRectF r(QPointF(), image * s);
        r.moveCenter(bounds.center());
        return r;
    }
    }
    return bounds;
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    if (cornerRadius() > 0) {
        QPainterPath clip;
        clip.addRoundedRect(bounds, cornerRadius(), cornerRadius());
        painter.setClipPath(clip);
    } else {
        painter.setClipRect(bounds);
    }
    const QRectF target = targetRect(m_image.deviceIndependentSize(), bounds, m_mode);
    if (!m_tint.isValid()) {
        painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
        return;
    }
    // In an offscreen copy, SourceIn keeps the image's alpha and replaces its colour with the
    // tint.
    QPixmap mask(m_image.size());
    mask.fill(Qt::transparent);
    QPainter maskPainter(&mask);
    maskPainter.drawPixmap(0, 0, m_image);
    maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    maskPainter.fillRect(mask.rect(), m_tint);
    maskPainter.end();
    painter.drawPixmap(target, mask, QRectF(mask.rect()));
}

} // namespace platform
