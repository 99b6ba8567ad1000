#pragma once

#include "Platform/UI/GradientLayer.h"

#include <QColor>
#include <QWidget>
#include <vector>

namespace platform {

struct Shadow {
    QColor color = Qt::black;
    QPointF offset{0, 2};
    qreal radius = 4;
    qreal opacity = 0; // 0: no shadow
};

// The base of the layer's views: background colour, alpha, corner radius, border, shadow, clipping
// and gradient layers. Shadows fall outside a view's bounds, so a View paints the shadows of its
// child Views before they paint themselves.
class View : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QRect frame READ frame WRITE setFrame)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
public:
    explicit View(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);
    QRect frame() const { return geometry(); }
    void setFrame(const QRect& frame);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    const Shadow& shadow() const { return m_shadow; }
    void setShadow(const Shadow& shadow);
    bool clipsToBounds() const { return m_clips; }
    // Children are always clipped to the rectangle; this also clips them to the rounded corners.
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }
    void setUserInteractionEnabled(bool enabled);

    const std::vector<GradientLayerPtr>& layers() const { return m_layers; }
    void insertLayer(const GradientLayerPtr& layer, int index = -1);
    void removeLayer(const GradientLayerPtr& layer);
    void removeAllLayers();

    void addSubview(QWidget* child);
    void removeFromSuperview();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintBackground(QPainter& painter);

private:
    void paintChildShadows(QPainter& painter);
    void updateMask();

    QColor m_background = Qt::transparent;
    qreal m_alpha = 1;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    Shadow m_shadow;
    bool m_clips = false;
    std::vector<GradientLayerPtr> m_layers;
};

} // namespace platform
