/*
 * Declares the table view: a table-style public API over CollectionView, with the collection
 * data-source and delegate interfaces implemented privately so outside code cannot use the table
 * as a data source. Row operations are thin renames of the item operations.
 */
#pragma once

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"

namespace platform {

// A single-column list: a collection view whose rows span its width, with the row, header and
// footer heights of a table.
class TableView : public CollectionView, private CollectionViewDataSource, private CollectionViewDelegate {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);

    // The pointer is stored, not copied, and is used in every callback, so it must stay valid or
    // be reset while the table is alive.
    void setDataSource(TableViewDataSource* dataSource);
    void setDelegate(TableViewDelegate* delegate);
    TableViewDataSource* tableDataSource() const { return m_tableDataSource; }

    // The fallback height when the delegate returns nullopt or is absent.
    qreal rowHeight = 44;
    // Headers and footers get no height unless this or the delegate sets one.
    qreal sectionHeaderHeight = 0;
    qreal sectionFooterHeight = 0;

    TableViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);
    // Registers under the same kind that dequeueReusableHeaderFooterView uses, so one class serves
    // headers and footers.
    template <typename View> void registerHeaderFooterView(const QString& reuseIdentifier)
    {
        registerSupplementaryView<View>(kHeaderFooterKind, reuseIdentifier);
    }
    CollectionReusableView* dequeueReusableHeaderFooterView(const QString& reuseIdentifier);
    TableViewCell* cellForRow(const IndexPath& indexPath);
    void reloadRows(const QList<IndexPath>& indexPaths) { reloadItems(indexPaths); }
    void insertRows(const QList<IndexPath>& indexPaths) { insertItems(indexPaths); }
    void deleteRows(const QList<IndexPath>& indexPaths) { deleteItems(indexPaths); }
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

private:
    // An inline static member, so the header alone defines it and no separate definition is
    // needed.
    static inline const QString kHeaderFooterKind = QStringLiteral("TableHeaderFooter");

    // These are the collection callbacks; each one forwards to m_tableDataSource or
    // m_tableDelegate.
    int numberOfSections(CollectionView*) override;
    int numberOfItems(CollectionView*, int section) override;
    CollectionViewCell* cellForItem(CollectionView*, const IndexPath& indexPath) override;
    CollectionReusableView* viewForSupplementaryElement(CollectionView*, const QString& kind,
                                                        const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItem(CollectionView*, CollectionViewLayout*,
                                      const IndexPath& indexPath) override;
    std::optional<QSizeF> referenceSizeForHeader(CollectionView*, CollectionViewLayout*,
                                                 int section) override;
    std::optional<QSizeF> referenceSizeForFooter(CollectionView*, CollectionViewLayout*,
                                                 int section) override;
    void willDisplay(CollectionView*, CollectionViewCell* cell, const IndexPath& indexPath) override;
    void didSelectItem(CollectionView*, const IndexPath& indexPath) override;
    void didScroll(CollectionView*) override;

    TableViewDataSource* m_tableDataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
};

} // namespace platform
