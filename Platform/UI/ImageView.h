#pragma once

#include "Platform/UI/ImageSource.h"
#include "Platform/UI/View.h"

#include <QPixmap>

namespace platform {

// Shows an image scaled by a content mode. Remote images come from an ImageSource; a new image or
// URL cancels the previous request, so a reused cell never shows another row's image.
class ImageView : public View {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // The source used by every ImageView that was given none of its own.
    static void setDefaultSource(ImageSource source);
    void setSource(ImageSource source);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    void setImage(const QUrl& url, const QPixmap& placeholder = {});
    QUrl imageUrl() const { return m_url; }
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    // Non-null: the image is drawn as a mask in this colour.
    void setTintColor(const QColor& color);

    static QRectF targetRect(const QSizeF& image, const QRectF& bounds, ContentMode mode);

signals:
    void imageLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void cancel();

    QPixmap m_image;
    QUrl m_url;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QColor m_tint;
    ImageSource m_source;
    ImageCancel m_cancel;
    quint64 m_request = 0;
};

} // namespace platform
