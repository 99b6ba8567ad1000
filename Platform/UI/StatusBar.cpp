/*
 * Paints a fixed mock status bar in one colour chosen from the style and the appearance: a clock,
 * a battery with a partial fill and four signal bars. Mouse events pass through to the widgets
 * below.
 */
#include "Platform/UI/StatusBar.h"

#include <QPainter>

namespace platform {

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor StatusBar::colorFor(StatusBarStyle style, bool darkAppearance)
{
    switch (style) {
    case StatusBarStyle::LightContent:
        return Qt::white;
    case StatusBarStyle::DarkContent:
        return Qt::black;
    case StatusBarStyle::Default:
        break;
    }
    // The default style follows the appearance: white when dark, black when light.
    return darkAppearance ? Qt::white : Qt::black;
}

void StatusBar::setStyle(StatusBarStyle style, bool darkAppearance)
{
    m_style = style;
    m_color = colorFor(style, darkAppearance);
    update();
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_color);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const int baseline = height() - 14;
    painter.drawText(QRect(24, baseline - 18, 70, 22), Qt::AlignCenter, "9:41");
    // Battery.
    const QRectF battery(width() - 48, baseline - 12, 24, 12);
    painter.drawRoundedRect(battery, 3, 3);
    // The fill is inset 2 px, with 4 more on the right for a gap, and the 2 by 4 nub sits just
    // past the body's right edge.
    painter.fillRect(battery.adjusted(2, 2, -6, -2), m_color);
    painter.fillRect(QRectF(battery.right() + 1, battery.center().y() - 2, 2, 4), m_color);
    // Signal bars.
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRectF(width() - 96 + i * 5, baseline - 3 - i * 3, 3, 3 + i * 3), m_color);
}

} // namespace platform
