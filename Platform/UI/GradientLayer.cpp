/*
 * Creates and paints gradient layers; paint() maps the unit-square start and end points onto the
 * frame, or onto the view bounds when the frame is empty, and fills a rounded rectangle with the
 * brush.
 */
#include "Platform/UI/GradientLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform {

std::shared_ptr<GradientLayer> GradientLayer::linear(const QGradientStops& stops, qreal angleDegrees)
{
    auto layer = std::make_shared<GradientLayer>();
    layer->stops = stops;
    layer->setAngle(angleDegrees);
    return layer;
}

std::shared_ptr<GradientLayer> GradientLayer::radial(const QGradientStops& stops)
{
    auto layer = std::make_shared<GradientLayer>();
    layer->type = Type::Radial;
    layer->stops = stops;
    return layer;
}

QGradientStops GradientLayer::evenStops(const QList<QColor>& colors)
{
    QGradientStops stops;
    for (int i = 0; i < colors.size(); ++i)
        stops.append({colors.size() == 1 ? 0.0 : qreal(i) / (colors.size() - 1), colors[i]});
    return stops;
}

void GradientLayer::setAngle(qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    // At 90 degrees the half vector is (0, 0.5), which gives start (0.5, 0) and end (0.5, 1): top
    // to bottom, since y grows downward.
    const QPointF direction(qCos(radians) * 0.5, qSin(radians) * 0.5);
    startPoint = QPointF(0.5, 0.5) - direction;
    endPoint = QPointF(0.5, 0.5) + direction;
}

void GradientLayer::paint(QPainter& painter, const QRectF& viewBounds) const
{
    const QRectF r = frame.isEmpty() ? viewBounds : frame;
    auto at = [&r](QPointF unit) {
        return QPointF(r.left() + unit.x() * r.width(), r.top() + unit.y() * r.height());
    };
    QBrush brush;
    if (type == Type::Linear) {
        QLinearGradient gradient(at(startPoint), at(endPoint));
        gradient.setStops(stops);
        brush = QBrush(gradient);
    } else {
        // The radius is half the longer side, so a 200x100 rect gets radius 100.
        QRadialGradient gradient(r.center(), qMax(r.width(), r.height()) / 2);
        gradient.setStops(stops);
        brush = QBrush(gradient);
    }
    QPainterPath path;
    path.addRoundedRect(r, cornerRadius, cornerRadius);
    painter.fillPath(path, brush);
}

} // namespace platform
