/*
 * Declares the spinning-arc view: the timer advances m_angle, paintEvent draws the arc from
 * m_angle and m_color, and m_animating with m_hidesWhenStopped decides visibility.
 */
#pragma once

#include "Platform/UI/View.h"

#include <QTimer>

namespace platform {

// A spinning arc. Hidden while stopped unless hidesWhenStopped is false.
class ActivityIndicator : public View {
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setHidesWhenStopped(bool hides);
    // 20×20 unless a layout sets another size.
    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    // The default gray of the arc.
    QColor m_color = QColor(0x8e, 0x8e, 0x93);
};

} // namespace platform
