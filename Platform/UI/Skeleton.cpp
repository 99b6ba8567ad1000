/*
 * Lays a child widget over a target and paints a rounded shape with a bright band sweeping across
 * it. A target has at most one, found by object name among its direct children: show reuses it,
 * and hide removes its filter and deletes it. The filter keeps the overlay covering the target as
 * it resizes and above children added later. A looping animation moves m_phase from 0 to 1; when
 * the scaled duration is zero it never starts and the band stays at phase 0.5.
 */
#include "Platform/UI/Skeleton.h"

#include "Platform/UI/Animation.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace platform {

namespace {
constexpr int kShimmerMs = 1400;
}

Skeleton::Skeleton(QWidget* target, qreal cornerRadius)
    : QWidget(target)
    , m_cornerRadius(cornerRadius)
{
    // of() finds the overlay by this name, so show, hide and isShowing depend on it.
    setObjectName("skeleton");
    setGeometry(target->rect());
    target->installEventFilter(this);
    // The 1400 ms period goes through Animation's scaling, and zero means animations are off.
    const int duration = Animation::scaledMilliseconds(kShimmerMs / 1000.0);
    if (duration > 0) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(duration);
        // A loop count of -1 repeats until the skeleton, which owns the animation, is deleted.
        m_animation->setLoopCount(-1);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_phase = value.toReal();
            update();
        });
        m_animation->start();
    }
    // Qualified because the static show(QWidget*, qreal) hides the inherited show() by name.
    QWidget::show();
    raise();
}

Skeleton* Skeleton::of(const QWidget* target)
{
    return target ? target->findChild<Skeleton*>("skeleton", Qt::FindDirectChildrenOnly) : nullptr;
}

Skeleton* Skeleton::show(QWidget* target, qreal cornerRadius)
{
    if (Skeleton* existing = of(target))
        return existing;
    return new Skeleton(target, cornerRadius);
}

void Skeleton::hide(QWidget* target)
{
    if (Skeleton* skeleton = of(target)) {
        target->removeEventFilter(skeleton);
        delete skeleton;
    }
}

bool Skeleton::isShowing(const QWidget* target)
{
    return of(target) != nullptr;
}

void Skeleton::setColors(const QColor& base, const QColor& highlight)
{
    m_base = base;
    m_highlight = highlight;
    update();
}

bool Skeleton::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes keep the overlay matched to the target, and ChildAdded raises it again so a new
    // sibling does not cover it.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void Skeleton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath shape;
    shape.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    // A bright band sweeping left to right over the base colour.
    const qreal band = qMax(60.0, r.width() * 0.4);
    // The band is at least 60 px, and its centre runs from -band to width+band, so it starts and
    // ends fully outside; at width 200, band is 80 and phase 0.5 puts the centre at 100.
    const qreal centre = -band + m_phase * (r.width() + 2 * band);
    QLinearGradient gradient(centre - band, 0, centre + band, 0);
    gradient.setColorAt(0, m_base);
    gradient.setColorAt(0.5, m_highlight);
    gradient.setColorAt(1, m_base);
    painter.fillPath(shape, gradient);
}

} // namespace platform
