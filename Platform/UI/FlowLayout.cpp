/*
 * Computes flow geometry in prepare(): for each section it places a header, the leading inset,
 * lines of items, the trailing inset and a footer, advancing one running position along the scroll
 * axis. Every element goes into one flat list in placement order; each line records its span along
 * the axis and the range of elements it holds, and a per-section table maps each item to its
 * element. Rect queries binary search the lines and test only elements of lines that overlap; item
 * queries are a table lookup. Results stay as computed until the next prepare().
 */
#include "Platform/UI/FlowLayout.h"

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/CollectionViewDelegate.h"

#include <algorithm>

namespace platform {

namespace {

// Flow geometry is written once along the scroll axis ("along") and across it, then turned into
// x/y by the direction.
struct Axis {
    // True when the scroll axis is x, so along means width and across means height.
    bool horizontal;
    qreal along(const QSizeF& s) const { return horizontal ? s.width() : s.height(); }
    qreal across(const QSizeF& s) const { return horizontal ? s.height() : s.width(); }
    // Takes along/across coordinates and swaps them into x/y when scrolling vertically.
    QRectF rect(qreal alongPos, qreal acrossPos, qreal alongLen, qreal acrossLen) const
    {
        return horizontal ? QRectF(alongPos, acrossPos, alongLen, acrossLen)
                          : QRectF(acrossPos, alongPos, acrossLen, alongLen);
    }
};

// Tolerance so rounding in summed widths does not push an item that exactly fits onto the next
// line.
constexpr qreal kEpsilon = 0.001;

} // namespace

// Closes a line covering elements from first to the last one pushed, so the line's elements must
// be pushed before this call.
void FlowLayout::addLine(qreal start, qreal end, int first)
{
    m_lines.push_back({start, end, first, int(m_elements.size()) - 1});
}

void FlowLayout::prepare()
{
    // Cleared first so a layout without a view ends empty rather than keeping stale elements.
    m_elements.clear();
    m_lines.clear();
    m_itemIndex.clear();
    CollectionView* view = collectionView();
    if (!view)
        return;
    CollectionViewDelegate* delegate = view->delegate();
    const Axis axis{scrollDirection == ScrollDirection::Horizontal};
    const QSizeF bounds = view->boundsSize();
    const qreal acrossTotal = axis.across(bounds);
    qreal pos = 0;
    const int sections = view->numberOfSections();
    m_itemIndex.resize(sections);

    // Headers and footers span the full cross extent, ignoring the section inset, and each forms a
    // line of its own; a zero or negative along size adds nothing.
    auto supplementary = [&](const QString& kind, int section, const QSizeF& size) {
        if (axis.along(size) <= 0)
            return;
        const int first = int(m_elements.size());
        m_elements.push_back({ElementCategory::SupplementaryView,
                              kind,
                              {section, 0},
                              axis.rect(pos, 0, axis.along(size), acrossTotal),
                              0});
        addLine(pos, pos + axis.along(size), first);
        pos += axis.along(size);
    };

    for (int section = 0; section < sections; ++section) {
        const QMarginsF inset =
            delegate ? delegate->insetForSection(view, this, section).value_or(sectionInset) : sectionInset;
        const qreal lineSpacing =
            delegate ? delegate->minimumLineSpacing(view, this, section).value_or(minimumLineSpacing)
                     : minimumLineSpacing;
        const qreal itemSpacing =
            delegate
                ? delegate->minimumInteritemSpacing(view, this, section).value_or(minimumInteritemSpacing)
                : minimumInteritemSpacing;
        const QSizeF header =
            delegate ? delegate->referenceSizeForHeader(view, this, section).value_or(headerReferenceSize)
                     : headerReferenceSize;
        const QSizeF footer =
            delegate ? delegate->referenceSizeForFooter(view, this, section).value_or(footerReferenceSize)
                     : footerReferenceSize;
        // Insets are mapped onto the axis: scrolling vertically, top and bottom pad before and
        // after the items while left and right narrow each line.
        const qreal alongBefore = axis.horizontal ? inset.left() : inset.top();
        const qreal alongAfter = axis.horizontal ? inset.right() : inset.bottom();
        const qreal acrossBefore = axis.horizontal ? inset.top() : inset.left();
        const qreal acrossAfter = axis.horizontal ? inset.bottom() : inset.right();
        // Clamped so insets wider than the view leave zero room rather than a negative width.
        const qreal available = qMax(0.0, acrossTotal - acrossBefore - acrossAfter);

        supplementary(kElementKindSectionHeader, section, header);
        pos += alongBefore;
        const int count = view->numberOfItems(section);
        // Sizes are gathered up front because each is read twice, once to fill a line and again to
        // place it.
        std::vector<QSizeF> sizes(count);
        for (int item = 0; item < count; ++item)
            sizes[item] =
                delegate ? delegate->sizeForItem(view, this, {section, item}).value_or(itemSize) : itemSize;
        m_itemIndex[section].resize(count);

        int item = 0;
        while (item < count) {
            // Take items while they fit across the line; an item too wide stands alone.
            int end = item;
            qreal used = 0;
            while (end < count) {
                const qreal next = used + (end > item ? itemSpacing : 0) + axis.across(sizes[end]);
                // The first item of a line always enters, so a line is never empty and an item
                // wider than available stands alone. Example: available 320, spacing 10, items 100
                // wide: 100, 210, 320 fit, a fourth would reach 430, so the line holds 3.
                if (end > item && next > available + kEpsilon)
                    break;
                used = next;
                ++end;
            }
            const int n = end - item;
            qreal sum = 0;
            qreal thickness = 0;
            for (int i = item; i < end; ++i) {
                sum += axis.across(sizes[i]);
                thickness = qMax(thickness, axis.along(sizes[i]));
            }
            // Leftover space is spread evenly between items, so spacing is a minimum: three
            // 100-wide items in 320 get a gap of 10, two get 120.
            const qreal gap = n > 1 ? (available - sum) / (n - 1) : 0;
            // A lone item is centred: 100 wide in 320 starts at acrossBefore plus 110; a too-wide
            // one gets a negative offset and overhangs both sides equally.
            qreal across = acrossBefore + (n == 1 ? (available - sum) / 2 : 0);
            const int first = int(m_elements.size());
            for (int i = item; i < end; ++i) {
                // The line is as thick as its largest item along the axis; smaller items are
                // centred in it, so a 40-high item in a 60 line is offset by 10.
                const qreal alongOffset = (thickness - axis.along(sizes[i])) / 2;
                // Recorded before the push, so it is the new element's index and item lookups need
                // no search.
                m_itemIndex[section][i] = int(m_elements.size());
                m_elements.push_back(
                    {ElementCategory::Cell,
                     QString(),
                     {section, i},
                     axis.rect(pos + alongOffset, across, axis.along(sizes[i]), axis.across(sizes[i])),
                     0});
                across += axis.across(sizes[i]) + gap;
            }
            addLine(pos, pos + thickness, first);
            pos += thickness;
            item = end;
            // Line spacing goes only between lines, so the trailing inset alone follows the last
            // line.
            if (item < count)
                pos += lineSpacing;
        }
        pos += alongAfter;
        supplementary(kElementKindSectionFooter, section, footer);
    }
    // The cross extent equals the bounds, so the content never scrolls across the axis.
    m_contentSize = axis.horizontal ? QSizeF(pos, bounds.height()) : QSizeF(bounds.width(), pos);
}

std::optional<std::vector<LayoutAttributes>> FlowLayout::layoutAttributesForElements(const QRectF& rect) const
{
    const bool horizontal = scrollDirection == ScrollDirection::Horizontal;
    const qreal from = horizontal ? rect.left() : rect.top();
    const qreal to = horizontal ? rect.right() : rect.bottom();
    // Finds the first line whose end reaches the rect's start; the loop stops at the first line
    // starting past its end. Elements are still tested one by one, since items narrower across may
    // miss the rect.
    auto line = std::lower_bound(m_lines.begin(), m_lines.end(), from,
                                 [](const Line& l, qreal value) { return l.end < value; });
    std::vector<LayoutAttributes> result;
    for (; line != m_lines.end() && line->start <= to; ++line)
        for (int i = line->first; i <= line->last; ++i)
            if (m_elements[i].frame.intersects(rect))
                result.push_back(m_elements[i]);
    // No element meets rect: nullopt rather than an empty vector.
    if (result.empty())
        return std::nullopt;
    return result;
}

std::optional<LayoutAttributes> FlowLayout::layoutAttributesForItem(const IndexPath& indexPath) const
{
    // Out-of-range sections or items give nullopt instead of indexing past the vectors.
    if (indexPath.section < 0 || indexPath.section >= int(m_itemIndex.size()))
        return std::nullopt;
    const auto& items = m_itemIndex[indexPath.section];
    if (indexPath.item < 0 || indexPath.item >= int(items.size()))
        return std::nullopt;
    return m_elements[items[indexPath.item]];
}

} // namespace platform
