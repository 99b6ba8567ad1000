/*
 * Declares the toggle, off by default, with a green on tint, a white thumb and a 51 by 31 size
 * hint, which the constructor also applies as its first size.
 */
#pragma once

#include "Platform/UI/View.h"

namespace platform {

// An on/off toggle; a tap flips it and emits valueChanged.
class Switch : public View {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOnTintColor(const QColor& color);
    void setThumbTintColor(const QColor& color);
    QSize sizeHint() const override { return QSize(51, 31); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
    QColor m_onTint = QColor(0x34, 0xc7, 0x59);
    QColor m_thumb = Qt::white;
};

} // namespace platform
