#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPointF>
#include <QRectF>
#include <memory>

class QPainter;

namespace platform {

// A gradient drawn by a View below its content. Views hold layers by pointer so callers can find,
// count and remove "their" layer later.
class GradientLayer {
public:
    enum class Type { Linear, Radial };

    Type type = Type::Linear;
    QGradientStops stops;
    // Linear: unit-square points (0,0 top left .. 1,1 bottom right); default top to bottom.
    QPointF startPoint{0.5, 0};
    QPointF endPoint{0.5, 1};
    // Empty: fills the view.
    QRectF frame;
    qreal cornerRadius = 0;

    static std::shared_ptr<GradientLayer> linear(const QGradientStops& stops, qreal angleDegrees);
    static std::shared_ptr<GradientLayer> radial(const QGradientStops& stops);
    static QGradientStops evenStops(const QList<QColor>& colors);

    // Angle measured clockwise from "left to right": 90 is top to bottom.
    void setAngle(qreal degrees);
    void paint(QPainter& painter, const QRectF& viewBounds) const;
};

using GradientLayerPtr = std::shared_ptr<GradientLayer>;

} // namespace platform
