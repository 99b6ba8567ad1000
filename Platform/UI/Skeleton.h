#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace platform {

// A shimmering placeholder laid over a view while its content loads. It follows the view's size;
// with animations off it stands still.
class Skeleton : public QWidget {
    Q_OBJECT
public:
    static Skeleton* show(QWidget* target, qreal cornerRadius = 4);
    static void hide(QWidget* target);
    static bool isShowing(const QWidget* target);
    static Skeleton* of(const QWidget* target);

    void setColors(const QColor& base, const QColor& highlight);
    qreal phase() const { return m_phase; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Skeleton(QWidget* target, qreal cornerRadius);

    QVariantAnimation* m_animation = nullptr;
    qreal m_cornerRadius;
    qreal m_phase = 0.5;
    QColor m_base = QColor(0xe3, 0xe3, 0xe6);
    QColor m_highlight = QColor(0xf4, 0xf4, 0xf6);
};

} // namespace platform
