#pragma once

#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/CollectionViewDataSource.h"
#include "Platform/UI/CollectionViewDelegate.h"
#include "Platform/UI/CollectionViewLayout.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

namespace platform {

class RefreshControl;

// A scrolling list or grid of cells placed by a layout. Only the elements in the visible area and
// a margin of half a screen on either side exist as widgets; cells leaving it are parked by reuse
// identifier and handed out again by dequeueReusableCell().
class CollectionView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE applyContentOffset)
public:
    enum class ScrollPosition { Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };
    using CellFactory = std::function<CollectionReusableView*()>;

    explicit CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget* parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout* collectionViewLayout() const { return m_layout.get(); }
    void setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout);
    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate* delegate);

    template <typename Cell> void registerCell(const QString& reuseIdentifier)
    {
        registerCellFactory(reuseIdentifier, [] { return new Cell; });
    }
    template <typename View>
    void registerSupplementaryView(const QString& kind, const QString& reuseIdentifier)
    {
        registerSupplementaryFactory(kind, reuseIdentifier, [] { return new View; });
    }
    void registerCellFactory(const QString& reuseIdentifier, CellFactory factory);
    void registerSupplementaryFactory(const QString& kind, const QString& reuseIdentifier,
                                      CellFactory factory);
    CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);
    CollectionReusableView* dequeueReusableSupplementaryView(const QString& kind,
                                                             const QString& reuseIdentifier,
                                                             const IndexPath& indexPath);

    // Counts as of the last reload, the layout's view of the data.
    int numberOfSections() const { return int(m_counts.size()); }
    int numberOfItems(int section) const;
    QSizeF boundsSize() const;

    void reloadData();
    void reloadItems(const QList<IndexPath>& indexPaths);
    void reloadSections(const QList<int>& sections);
    void insertItems(const QList<IndexPath>& indexPaths);
    void deleteItems(const QList<IndexPath>& indexPaths);
    void insertSections(const QList<int>& sections);
    void deleteSections(const QList<int>& sections);
    // The data source changes inside updates; the counts it reports afterwards must match the
    // inserts and deletes announced, else the view reloads everything and says so.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    QList<CollectionViewCell*> visibleCells();
    QList<IndexPath> indexPathsForVisibleItems();
    CollectionViewCell* cellForItem(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    CollectionReusableView* supplementaryView(const QString& kind, const IndexPath& indexPath);
    // Every cell and supplementary widget the view holds, shown or parked.
    int cellWidgetCount() const;

    QPointF contentOffset() const;
    void setContentOffset(const QPointF& offset, bool animated = false);
    QSizeF contentSize();
    void scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated);
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    void setBackgroundColor(const QColor& color);
    void setShowsScrollIndicators(bool shows);

    RefreshControl* refreshControl() const { return m_refresh; }
    // The view takes ownership.
    void setRefreshControl(RefreshControl* control);

    // Lays out now what a reload or resize left pending.
    void layoutIfNeeded();
    // As a tap on the item.
    void selectItem(const IndexPath& indexPath);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Key {
        ElementCategory category;
        QString kind;
        IndexPath indexPath;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed)
    {
        return qHashMulti(seed, int(key.category), key.kind, key.indexPath);
    }
    struct Batch {
        QHash<int, int> itemDelta;
        int sectionDelta = 0;
        bool sectionsChanged = false;
    };

    void setNeedsLayout();
    void invalidate();
    void readCounts();
    void layoutVisible();
    void recycle(const Key& key);
    void recycleAll();
    void placeRefreshControl();
    void updateScrollBars();
    void applyContentOffset(const QPointF& offset);
    QPointF maxOffset() const;
    void snapToPage();
    CollectionReusableView* take(const QString& poolKey, const CellFactory& factory);
    void applyUpdate(const std::function<void(Batch&)>& record);

    std::unique_ptr<CollectionViewLayout> m_layout;
    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegate* m_delegate = nullptr;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, CellFactory> m_supplementaryFactories;
    QHash<QString, QList<CollectionReusableView*>> m_pool;
    QHash<Key, CollectionReusableView*> m_live;
    std::vector<int> m_counts;
    bool m_countsValid = false;
    bool m_layoutValid = false;
    bool m_layoutPosted = false;
    bool m_inLayout = false;
    bool m_recyclePending = false;
    std::optional<Batch> m_batch;
    bool m_paging = false;
    RefreshControl* m_refresh = nullptr;
    int m_topInset = 0;
    QPoint m_pressPos;
    QPointF m_pressOffset;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_wheelPull = 0;
    QTimer* m_settleTimer;
};

} // namespace platform
