/*
 * Declares a thin bar widget holding a progress value clamped to 0 to 1 and a track and a tint
 * colour. It asks for 100 by 4 by default.
 */
#pragma once

#include "Platform/UI/View.h"

namespace platform {

// A thin bar filled to the progress, 0 to 1.
class ProgressView : public View {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    void setColors(const QColor& track, const QColor& progress);
    QSize sizeHint() const override { return QSize(100, 4); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_progress = 0;
    QColor m_track = QColor(0xe5, 0xe5, 0xea);
    QColor m_tint = QColor(0x0a, 0x84, 0xff);
};

} // namespace platform
