#pragma once

#include "Platform/UI/CollectionViewLayout.h"

#include <QMarginsF>

namespace platform {

// Lines of items, filled in order. Vertical scrolling fills rows left to right; horizontal fills
// columns top to bottom. A line with several items spreads them over its whole length; a line
// with one item centres it. Item sizes, insets, spacings and header/footer sizes come from the
// collection view's delegate when it answers, else from the properties here.
class FlowLayout : public CollectionViewLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    QSizeF itemSize{50, 50};
    QMarginsF sectionInset;
    qreal minimumLineSpacing = 10;
    qreal minimumInteritemSpacing = 10;
    QSizeF headerReferenceSize;
    QSizeF footerReferenceSize;

    void prepare() override;
    QSizeF collectionViewContentSize() const override { return m_contentSize; }
    std::optional<std::vector<LayoutAttributes>>
    layoutAttributesForElements(const QRectF& rect) const override;
    std::optional<LayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const override;
    bool scrollsHorizontally() const override { return scrollDirection == ScrollDirection::Horizontal; }

private:
    struct Line {
        qreal start = 0; // along the scroll axis
        qreal end = 0;
        int first = 0; // into m_elements
        int last = 0;
    };
    void addLine(qreal start, qreal end, int first);

    std::vector<LayoutAttributes> m_elements;
    std::vector<Line> m_lines;
    std::vector<std::vector<int>> m_itemIndex; // section, item -> index into m_elements
    QSizeF m_contentSize;
};

} // namespace platform
