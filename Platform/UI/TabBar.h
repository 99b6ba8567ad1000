#pragma once

#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <QFont>

namespace platform {

// The bottom bar of a tab controller, drawn by the app's own rules: colours, fonts, item offsets
// and height are all settable, and it is a View, so it takes gradient layers.
class TabBar : public View {
    Q_OBJECT
public:
    static constexpr int kStandardHeight = 49;

    explicit TabBar(QWidget* parent = nullptr);

    void setItems(const QList<TabBarItem>& items);
    const QList<TabBarItem>& items() const { return m_items; }
    void setItem(int index, const TabBarItem& item);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    // Total height; 0 means the standard height plus the bottom safe area.
    void setBarHeight(int height);
    int barHeight(int bottomInset) const;
    void setTitleFont(const QFont& font);
    void setTitleColors(const QColor& normal, const QColor& selected);
    // Template images are tinted with the title colours.
    void setImagesAreTemplates(bool templates);
    void setImageOffset(const QPoint& offset);
    void setTitleOffset(const QPoint& offset);
    void setBottomInset(int inset);

    QRect itemRect(int index) const;
    int itemAt(const QPoint& point) const;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<TabBarItem> m_items;
    int m_selected = -1;
    int m_height = 0;
    int m_bottomInset = 0;
    QFont m_font;
    QColor m_normal = QColor(0x99, 0x99, 0x99);
    QColor m_selectedColor = QColor(0x00, 0x7a, 0xff);
    bool m_templates = false;
    QPoint m_imageOffset;
    QPoint m_titleOffset;
};

} // namespace platform
