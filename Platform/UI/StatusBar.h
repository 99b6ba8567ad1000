#pragma once

#include "Platform/UI/ViewController.h"

#include <QWidget>

namespace platform {

// The strip at the top of the window standing in for the phone's status bar: transparent, with a
// clock and indicators in the style's colour.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    StatusBarStyle style() const { return m_style; }
    void setStyle(StatusBarStyle style, bool darkAppearance);
    QColor contentColor() const { return m_color; }

    // Light content is white; dark content, and the default in a light appearance, is black.
    static QColor colorFor(StatusBarStyle style, bool darkAppearance);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusBarStyle m_style = StatusBarStyle::Default;
    QColor m_color = Qt::black;
};

} // namespace platform
