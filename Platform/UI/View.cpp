/*
 * A widget that paints its own rounded background, gradient layers and border, and draws its
 * children's drop shadows itself. Each animatable setter first offers the new value to
 * Animation::capture, and when that returns true the value is not applied here. A corner radius
 * with clipping becomes a widget mask that is rebuilt on resize. Alpha maps onto an opacity
 * graphics effect.
 */
#include "Platform/UI/View.h"

#include "Platform/UI/Animation.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

namespace platform {

View::View(QWidget* parent)
    : QWidget(parent)
{
}

void View::setBackgroundColor(const QColor& color)
{
    if (Animation::capture(this, "backgroundColor", color))
        return;
    m_background = color;
    update();
}

void View::setAlpha(qreal alpha)
{
    // Clamping happens before capture, so animations also get an in-range value; e.g. 1.5 becomes
    // 1.
    alpha = qBound(0.0, alpha, 1.0);
    if (Animation::capture(this, "alpha", alpha))
        return;
    m_alpha = alpha;
    // Removing the effect at full opacity lets opaque views paint without going through a graphics
    // effect.
    if (alpha >= 1.0) {
        setGraphicsEffect(nullptr);
        return;
    }
    // An existing opacity effect is reused; any other kind of effect is replaced.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

void View::setFrame(const QRect& frame)
{
    if (Animation::capture(this, "frame", frame))
        return;
    setGeometry(frame);
}

void View::setCornerRadius(qreal radius)
{
    if (Animation::capture(this, "cornerRadius", radius))
        return;
    m_cornerRadius = radius;
    updateMask();
    update();
}

void View::setBorder(qreal width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void View::setShadow(const Shadow& shadow)
{
    m_shadow = shadow;
    // A shadow is drawn by the parent's paintChildShadows, so the parent must repaint, not this
    // view.
    if (parentWidget())
        parentWidget()->update();
}

void View::setClipsToBounds(bool clips)
{
    m_clips = clips;
    updateMask();
}

void View::setUserInteractionEnabled(bool enabled)
{
    // With this attribute, mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::insertLayer(const GradientLayerPtr& layer, int index)
{
    // Removing first turns re-inserting an existing layer into a move with no duplicate. An
    // out-of-range index appends, e.g. index 10 with 3 layers becomes 3.
    removeLayer(layer);
    if (index < 0 || index > int(m_layers.size()))
        index = int(m_layers.size());
    m_layers.insert(m_layers.begin() + index, layer);
    update();
}

void View::removeLayer(const GradientLayerPtr& layer)
{
    // std::erase removes every entry equal to this pointer.
    std::erase(m_layers, layer);
    update();
}

void View::removeAllLayers()
{
    m_layers.clear();
    update();
}

void View::addSubview(QWidget* child)
{
    child->setParent(this);
    child->show();
}

void View::removeFromSuperview()
{
    // Deletion is deferred, so the object stays valid until control returns to the event loop.
    hide();
    setParent(nullptr);
    deleteLater();
}

void View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void View::updateMask()
{
    // A mask is set only when clipping is on and the radius is positive; otherwise any previous
    // mask is cleared.
    if (!m_clips || m_cornerRadius <= 0) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
}

void View::paintBackground(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Child shadows are painted on this view's surface because a shadow extends past the child's
    // own widget rect.
    paintChildShadows(painter);
    const QRectF bounds = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    // A fully transparent background is not filled.
    if (m_background.alpha() > 0)
        painter.fillPath(shape, m_background);
    if (!m_layers.empty()) {
        painter.save();
        // Layers are clipped to the rounded shape, so gradients follow the corners.
        painter.setClipPath(shape);
        for (const auto& layer : m_layers)
            layer->paint(painter, bounds);
        painter.restore();
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // A stroke is centred on its path, so the rect is inset by half the width to keep the
        // border inside. The radius shrinks to match; e.g. width 2 and radius 8 give an inset of 1
        // and a radius of 7.
        const qreal half = m_borderWidth / 2;
        QPainterPath border;
        border.addRoundedRect(bounds.adjusted(half, half, -half, -half), qMax(0.0, m_cornerRadius - half),
                              qMax(0.0, m_cornerRadius - half));
        painter.strokePath(border, QPen(m_borderColor, m_borderWidth));
    }
}

void View::paintChildShadows(QPainter& painter)
{
    for (QObject* object : children()) {
        auto* child = qobject_cast<View*>(object);
        if (!child || child->isHidden() || child->m_shadow.opacity <= 0)
            continue;
        const Shadow& s = child->m_shadow;
        const QRectF body = QRectF(child->geometry()).translated(s.offset);
        // A blur approximated by concentric rounded rectangles fading outwards.
        const int steps = qMax(1, int(s.radius));
        QColor color = s.color;
        for (int i = steps; i >= 1; --i) {
            // Each ring gets an equal share of opacity × alpha × 0.9. Inner areas lie under more
            // rings, so the shadow darkens towards the body.
            color.setAlphaF(s.opacity * child->m_alpha / steps * 0.9);
            const qreal grow = i;
            QPainterPath path;
            path.addRoundedRect(body.adjusted(-grow, -grow, grow, grow), child->m_cornerRadius + grow,
                                child->m_cornerRadius + grow);
            painter.fillPath(path, color);
        }
    }
}

} // namespace platform
