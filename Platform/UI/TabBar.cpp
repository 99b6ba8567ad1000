/*
 * Draws a row of equal-width tab cells, each with its image, title and badge centred vertically,
 * and maps mouse releases back to item indices. Most setters store state and schedule a repaint,
 * while setBarHeight calls updateGeometry because it changes the bar's size. Painting and hit
 * testing both use itemRect, so the cells that are drawn are the cells that get hit. A tap only
 * emits itemTapped; the selection is changed by whoever handles that signal.
 */
#include "Platform/UI/TabBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kImageSize = 25;
constexpr int kTitleGap = 2;
} // namespace

TabBar::TabBar(QWidget* parent)
    : View(parent)
{
    setBackgroundColor(QColor(0xf9, 0xf9, 0xf9));
    m_font = font();
    m_font.setPixelSize(10);
}

void TabBar::setItems(const QList<TabBarItem>& items)
{
    m_items = items;
    // A selection past the new end falls back to the first item, or to -1 when the list is empty;
    // an existing -1 is left alone.
    if (m_selected >= m_items.size())
        m_selected = m_items.isEmpty() ? -1 : 0;
    update();
}

void TabBar::setItem(int index, const TabBarItem& item)
{
    if (index >= 0 && index < m_items.size()) {
        m_items[index] = item;
        update();
    }
}

void TabBar::setSelectedIndex(int index)
{
    // The index is not range-checked; an index that matches no item simply leaves every tab in the
    // normal colour.
    m_selected = index;
    update();
}

void TabBar::setBarHeight(int height)
{
    m_height = height;
    updateGeometry();
}

int TabBar::barHeight(int bottomInset) const
{
    // With no fixed height, the standard height grows by the safe area, e.g. 49 + 34 = 83.
    return m_height > 0 ? m_height : kStandardHeight + bottomInset;
}

void TabBar::setTitleFont(const QFont& font)
{
    m_font = font;
    update();
}

void TabBar::setTitleColors(const QColor& normal, const QColor& selected)
{
    m_normal = normal;
    m_selectedColor = selected;
    update();
}

void TabBar::setImagesAreTemplates(bool templates)
{
    m_templates = templates;
    update();
}

void TabBar::setImageOffset(const QPoint& offset)
{
    m_imageOffset = offset;
    update();
}

void TabBar::setTitleOffset(const QPoint& offset)
{
    m_titleOffset = offset;
    update();
}

void TabBar::setBottomInset(int inset)
{
    m_bottomInset = inset;
    update();
}

QRect TabBar::itemRect(int index) const
{
    if (m_items.isEmpty())
        return {};
    const int count = int(m_items.size());
    // Integer division spreads the remainder over the cells: a width of 100 and 3 items gives
    // edges 0, 33, 66 and 100. The cell height excludes the bottom inset, so content stays above
    // the safe area.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, height() - m_bottomInset);
}

int TabBar::itemAt(const QPoint& point) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (itemRect(i).contains(point))
            return i;
    return -1;
}

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFontMetrics metrics(m_font);
    painter.setFont(m_font);
    for (int i = 0; i < m_items.size(); ++i) {
        const TabBarItem& item = m_items[i];
        const bool selected = i == m_selected;
        const QColor color = selected ? m_selectedColor : m_normal;
        const QRect cell = itemRect(i);
        // The image, plus the gap and one text line when there is a title, forms a block that is
        // centred vertically in the cell.
        const int contentHeight = kImageSize + (item.title.isEmpty() ? 0 : kTitleGap + metrics.height());
        const int top = cell.top() + (cell.height() - contentHeight) / 2;
        // QPixmap is implicitly shared, so tinting this local copy detaches it and leaves the
        // item's stored image unchanged. A null selectedImage falls back to image.
        QPixmap image = selected && !item.selectedImage.isNull() ? item.selectedImage : item.image;
        if (!image.isNull()) {
            if (m_templates) {
                QPainter tint(&image);
                // SourceIn keeps the image's alpha but replaces its colour with the title colour.
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(image.rect(), color);
            }
            const QRect imageRect = QRect(cell.center().x() - kImageSize / 2, top, kImageSize, kImageSize)
                                        .translated(m_imageOffset);
            painter.drawPixmap(imageRect, image);
        }
        if (!item.title.isEmpty()) {
            painter.setPen(color);
            const QRect titleRect =
                QRect(cell.left(), top + kImageSize + kTitleGap, cell.width(), metrics.height())
                    .translated(m_titleOffset);
            // The title is elided to the cell width so a long title cannot spill into the next
            // tab.
            painter.drawText(titleRect, Qt::AlignCenter,
                             metrics.elidedText(item.title, Qt::ElideRight, cell.width()));
        }
        if (!item.badgeValue.isEmpty()) {
            // The badge starts 6px right of the cell centre and 2px above the content top. It is
            // 16px tall and at least 16px wide, or the text width plus 8, and a radius of 8 makes
            // it a pill.
            const QRect badge(cell.center().x() + 6, top - 2,
                              qMax(16, metrics.horizontalAdvance(item.badgeValue) + 8), 16);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xff, 0x3b, 0x30));
            painter.drawRoundedRect(badge, 8, 8);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, item.badgeValue);
        }
    }
}

void TabBar::mousePressEvent(QMouseEvent* event)
{
    // The press is accepted so that Qt delivers the matching release to this widget.
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside every cell gives -1, and nothing is emitted.
    const int index = itemAt(event->position().toPoint());
    if (index >= 0)
        emit itemTapped(index);
}

} // namespace platform
