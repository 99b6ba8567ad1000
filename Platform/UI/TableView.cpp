/*
 * Turns a collection view into a one-column table. The view registers itself as its own collection
 * data source and delegate, then forwards each callback to the table-level data source and
 * delegate, supplying defaults when either is missing. Rows, headers and footers span the full
 * bounds width, and heights come from the delegate or fall back to rowHeight and the section
 * heights. Setting either object triggers a reload.
 */
#include "Platform/UI/TableView.h"

#include "Platform/UI/FlowLayout.h"

namespace platform {

namespace {
// With zero spacing the rows stack edge to edge, as in a table.
std::unique_ptr<CollectionViewLayout> listLayout()
{
    auto layout = std::make_unique<FlowLayout>();
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    return layout;
}
} // namespace

TableView::TableView(QWidget* parent)
    : CollectionView(listLayout(), parent)
{
    setBackgroundColor(Qt::white);
    // The base-class setters are named explicitly because TableView's own setDataSource and
    // setDelegate hide them.
    CollectionView::setDataSource(this);
    CollectionView::setDelegate(this);
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_tableDataSource = dataSource;
    // The reload makes counts and cells reflect the new source at once.
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    // The reload applies the new delegate's heights.
    reloadData();
}

TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath)
{
    // qobject_cast gives null if the registered class for this identifier is not a TableViewCell.
    return qobject_cast<TableViewCell*>(CollectionView::dequeueReusableCell(reuseIdentifier, indexPath));
}

CollectionReusableView* TableView::dequeueReusableHeaderFooterView(const QString& reuseIdentifier)
{
    // Headers and footers share one supplementary kind and use an empty index path, so one
    // registration serves both.
    return dequeueReusableSupplementaryView(kHeaderFooterKind, reuseIdentifier, {});
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath)
{
    return qobject_cast<TableViewCell*>(CollectionView::cellForItem(indexPath));
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    scrollToItem(indexPath, position, animated);
}

int TableView::numberOfSections(CollectionView*)
{
    // With no data source the table has zero sections and shows nothing.
    return m_tableDataSource ? m_tableDataSource->numberOfSections(this) : 0;
}

int TableView::numberOfItems(CollectionView*, int section)
{
    return m_tableDataSource ? m_tableDataSource->numberOfRows(this, section) : 0;
}

CollectionViewCell* TableView::cellForItem(CollectionView*, const IndexPath& indexPath)
{
    return m_tableDataSource ? m_tableDataSource->cellForRow(this, indexPath) : nullptr;
}

CollectionReusableView* TableView::viewForSupplementaryElement(CollectionView*, const QString& kind,
                                                               const IndexPath& indexPath)
{
    if (!m_tableDataSource)
        return nullptr;
    // Any kind other than the section-header kind is answered with the footer view.
    return kind == kElementKindSectionHeader ? m_tableDataSource->viewForHeader(this, indexPath.section)
                                             : m_tableDataSource->viewForFooter(this, indexPath.section);
}

std::optional<QSizeF> TableView::sizeForItem(CollectionView*, CollectionViewLayout*,
                                             const IndexPath& indexPath)
{
    // nullopt from the delegate means the default height, e.g. 44 with the stock rowHeight.
    const qreal height =
        m_tableDelegate ? m_tableDelegate->heightForRow(this, indexPath).value_or(rowHeight) : rowHeight;
    return QSizeF(boundsSize().width(), height);
}

std::optional<QSizeF> TableView::referenceSizeForHeader(CollectionView*, CollectionViewLayout*, int section)
{
    const qreal height = m_tableDelegate
                             ? m_tableDelegate->heightForHeader(this, section).value_or(sectionHeaderHeight)
                             : sectionHeaderHeight;
    return QSizeF(boundsSize().width(), height);
}

std::optional<QSizeF> TableView::referenceSizeForFooter(CollectionView*, CollectionViewLayout*, int section)
{
    const qreal height = m_tableDelegate
                             ? m_tableDelegate->heightForFooter(this, section).value_or(sectionFooterHeight)
                             : sectionFooterHeight;
    return QSizeF(boundsSize().width(), height);
}

void TableView::willDisplay(CollectionView*, CollectionViewCell* cell, const IndexPath& indexPath)
{
    // The cast may give null for a cell that is not a TableViewCell, and the delegate receives
    // that null.
    if (m_tableDelegate)
        m_tableDelegate->willDisplay(this, qobject_cast<TableViewCell*>(cell), indexPath);
}

void TableView::didSelectItem(CollectionView*, const IndexPath& indexPath)
{
    if (m_tableDelegate)
        m_tableDelegate->didSelectRow(this, indexPath);
}

void TableView::didScroll(CollectionView*)
{
    if (m_tableDelegate)
        m_tableDelegate->didScroll(this);
}

} // namespace platform
