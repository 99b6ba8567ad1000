#pragma once

#include "Platform/UI/View.h"

namespace platform {

// Dots for the pages of a carousel; tapping left or right of the current dot steps one page.
class PageIndicator : public View {
    Q_OBJECT
public:
    explicit PageIndicator(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    void setColors(const QColor& page, const QColor& current);
    bool hidesForSinglePage = false;
    QSize sizeHint() const override;

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QColor m_pageColor = QColor(0xc7, 0xc7, 0xcc);
    QColor m_currentColor = QColor(0x1c, 0x1c, 0x1e);
};

} // namespace platform
