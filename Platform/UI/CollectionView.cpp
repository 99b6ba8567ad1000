/*
 * A scroll area that shows data-source items as recycled views placed by a layout object. Counts
 * are read lazily, the layout prepares after invalidation, and layoutVisible asks the layout for
 * the elements near the visible area. It then recycles live views whose key has left that set and
 * asks the data source for views for the new keys. Live views sit in m_live keyed by category,
 * kind and index path. Recycled ones go to per-key pools, and the dequeue calls hand them out
 * again. The offset is held in the scroll bars and moved by the wheel, by mouse drags and by
 * animation. A settle timer marks the end of scrolling for paging, the refresh control and the
 * delegate.
 */
#include "Platform/UI/CollectionView.h"

#include "Platform/Core/Console.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/RefreshControl.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

namespace {
// The pointer must move 8 px (Manhattan length) before a press becomes a drag. Below that, the
// release counts as a tap.
constexpr int kDragSlop = 8;
constexpr double kScrollDuration = 0.3;
constexpr double kBatchDuration = 0.3;

// Pool keys keep cells apart from supplementary views of each kind: id "Row" becomes "cell:Row",
// and kind "header" with id "Title" becomes "header:Title".
QString cellPoolKey(const QString& id)
{
    return "cell:" + id;
}
QString supplementaryPoolKey(const QString& kind, const QString& id)
{
    return kind + ":" + id;
}
} // namespace

CollectionView::CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_settleTimer(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);
    // Phone lists show no scroll bars; wheel and drag still scroll.
    setShowsScrollIndicators(false);
    viewport()->setAutoFillBackground(false);
    m_settleTimer->setSingleShot(true);
    // Scrolling is treated as ended 150 ms after the last unpressed scroll step, because each step
    // restarts the timer. At that point the wheel pull is cleared, the pull indicator is reset
    // unless a drag is still active, the view snaps to a page and the delegate is told.
    m_settleTimer->setInterval(150);
    connect(m_settleTimer, &QTimer::timeout, this, [this] {
        m_wheelPull = 0;
        if (m_refresh && !m_dragging)
            m_refresh->setPullDistance(0);
        placeRefreshControl();
        snapToPage();
        if (m_delegate)
            m_delegate->didEndDecelerating(this);
    });
    setCollectionViewLayout(std::move(layout));
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout)
{
    m_layout = std::move(layout);
    // Gives the layout a pointer back to this view, and invalidates so that prepare() runs on the
    // next pass.
    m_layout->m_collectionView = this;
    invalidate();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // A new data source drops every live view and forces the counts to be read again.
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    m_delegate = delegate;
    invalidate();
}

void CollectionView::setShowsScrollIndicators(bool shows)
{
    const Qt::ScrollBarPolicy policy = shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void CollectionView::setBackgroundColor(const QColor& color)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    viewport()->setPalette(palette);
    // A transparent colour turns autofill off so that whatever lies behind the viewport shows
    // through.
    viewport()->setAutoFillBackground(color.alpha() > 0);
}

void CollectionView::registerCellFactory(const QString& reuseIdentifier, CellFactory factory)
{
    m_cellFactories.insert(reuseIdentifier, std::move(factory));
}

void CollectionView::registerSupplementaryFactory(const QString& kind, const QString& reuseIdentifier,
                                                  CellFactory factory)
{
    m_supplementaryFactories.insert(supplementaryPoolKey(kind, reuseIdentifier), std::move(factory));
}

CollectionReusableView* CollectionView::take(const QString& poolKey, const CellFactory& factory)
{
    // operator[] creates an empty pool the first time a key is used.
    QList<CollectionReusableView*>& pool = m_pool[poolKey];
    if (!pool.isEmpty()) {
        // Reused views come off the end of the pool still parented to the viewport and still
        // hidden. prepareForReuse runs only on reuse, never on a freshly made view.
        CollectionReusableView* view = pool.takeLast();
        view->prepareForReuse();
        return view;
    }
    CollectionReusableView* view = factory();
    // Remembering the pool key lets recycle() return the view to the same pool.
    view->m_poolKey = poolKey;
    view->setParent(viewport());
    return view;
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier,
                                                        const IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    CellFactory factory = m_cellFactories.value(reuseIdentifier);
    // An unregistered identifier is logged and served by a plain cell, so callers still get a
    // view. That cell is pooled under the same key.
    if (!factory) {
        Console::error(QString("No cell class registered for reuse identifier \"%1\"").arg(reuseIdentifier));
        factory = [] { return new CollectionViewCell; };
    }
    auto* cell = qobject_cast<CollectionViewCell*>(take(cellPoolKey(reuseIdentifier), factory));
    cell->m_reuseIdentifier = reuseIdentifier;
    return cell;
}

CollectionReusableView* CollectionView::dequeueReusableSupplementaryView(const QString& kind,
                                                                         const QString& reuseIdentifier,
                                                                         const IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    const QString key = supplementaryPoolKey(kind, reuseIdentifier);
    CellFactory factory = m_supplementaryFactories.value(key);
    if (!factory) {
        Console::error(
            QString("No %1 view registered for reuse identifier \"%2\"").arg(kind, reuseIdentifier));
        factory = [] { return new CollectionReusableView; };
    }
    CollectionReusableView* view = take(key, factory);
    view->m_reuseIdentifier = reuseIdentifier;
    return view;
}

int CollectionView::numberOfItems(int section) const
{
    // Any section outside the read counts reports 0 items.
    return section >= 0 && section < int(m_counts.size()) ? m_counts[section] : 0;
}

QSizeF CollectionView::boundsSize() const
{
    return QSizeF(viewport()->size());
}

void CollectionView::readCounts()
{
    m_counts.clear();
    if (m_dataSource) {
        // Negative counts from the data source are clamped to 0.
        const int sections = qMax(0, m_dataSource->numberOfSections(this));
        for (int s = 0; s < sections; ++s)
            m_counts.push_back(qMax(0, m_dataSource->numberOfItems(this, s)));
    }
    m_countsValid = true;
}

void CollectionView::setNeedsLayout()
{
    // Coalesces requests: any number of calls before the event loop runs post a single
    // LayoutRequest.
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool CollectionView::event(QEvent* event)
{
    // Only the request this view posted itself is consumed here. Other layout requests still reach
    // the base class.
    if (event->type() == QEvent::LayoutRequest && m_layoutPosted) {
        m_layoutPosted = false;
        layoutVisible();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CollectionView::invalidate()
{
    m_layoutValid = false;
    setNeedsLayout();
}

void CollectionView::layoutIfNeeded()
{
    // Runs a full pass. prepare() is skipped while the layout is valid, but the visible views are
    // still matched and repositioned.
    layoutVisible();
}

void CollectionView::recycle(const Key& key)
{
    // Removes the view from the live set. An unknown key does nothing.
    CollectionReusableView* view = m_live.take(key);
    if (!view)
        return;
    if (key.category == ElementCategory::Cell && m_delegate)
        m_delegate->didEndDisplaying(this, static_cast<CollectionViewCell*>(view), key.indexPath);
    // The view stays parented to the viewport and only hidden, so the next take() can reuse it.
    view->hide();
    // A view the data source made without dequeuing has no pool to go back to.
    if (view->m_poolKey.isEmpty())
        view->deleteLater();
    else
        m_pool[view->m_poolKey].append(view);
}

void CollectionView::recycleAll()
{
    const QList<Key> keys = m_live.keys();
    for (const Key& key : keys)
        recycle(key);
}

void CollectionView::layoutVisible()
{
    // Guards against re-entry. Scrolling or resizing from a data source or delegate callback does
    // not start a nested pass.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // Set by performBatchUpdates: every live view is dropped before matching, so every element is
    // asked for again.
    if (std::exchange(m_recyclePending, false))
        recycleAll();
    if (!m_layoutValid) {
        if (!m_countsValid)
            readCounts();
        m_layout->prepare();
        m_layoutValid = true;
        // Scroll-bar ranges depend on the content size, which is only known after prepare().
        updateScrollBars();
    }
    const QPointF offset = contentOffset();
    const QSizeF bounds = boundsSize();
    // The visible rect in content coordinates. The top inset (the refresh control's height while
    // refreshing) moves content down, so the area starts that far above the offset.
    QRectF area(offset.x(), offset.y() - m_topInset, bounds.width(), bounds.height());
    // Extended by half a viewport on both sides of the scroll axis so views exist before they
    // scroll in. With height 600, offset y 1000 and inset 0, the area covers y 700 to 1900.
    if (m_layout->scrollsHorizontally())
        area.adjust(-bounds.width() / 2, 0, bounds.width() / 2, 0);
    else
        area.adjust(0, -bounds.height() / 2, 0, bounds.height() / 2);
    // A layout that returns nothing for the area shows no views.
    const std::vector<LayoutAttributes> elements =
        m_layout->layoutAttributesForElements(area).value_or(std::vector<LayoutAttributes>());

    // Pointers into elements stay valid because the vector is not modified during this pass.
    QHash<Key, const LayoutAttributes*> wanted;
    wanted.reserve(qsizetype(elements.size()));
    for (const LayoutAttributes& a : elements)
        wanted.insert(Key{a.representedElementCategory, a.representedElementKind, a.indexPath}, &a);
    // Recycle first so the cells leaving can serve the ones arriving.
    const QList<Key> liveKeys = m_live.keys();
    for (const Key& key : liveKeys)
        if (!wanted.contains(key))
            recycle(key);

    // Converts content to viewport coordinates. With offset y 1000 and inset 60, a frame at y 1100
    // lands at y 160.
    const QPointF shift(-offset.x(), m_topInset - offset.y());
    for (const LayoutAttributes& a : elements) {
        const Key key{a.representedElementCategory, a.representedElementKind, a.indexPath};
        const QRect frame = a.frame.translated(shift).toRect();
        // A view that is already live is only moved. willDisplay is not called again.
        if (CollectionReusableView* view = m_live.value(key)) {
            view->setGeometry(frame);
            continue;
        }
        // Without a data source, the loop stops at the first element that has no live view.
        if (!m_dataSource)
            break;
        CollectionReusableView* view = nullptr;
        if (a.representedElementCategory == ElementCategory::Cell)
            view = m_dataSource->cellForItem(this, a.indexPath);
        else
            view = m_dataSource->viewForSupplementaryElement(this, a.representedElementKind, a.indexPath);
        // A null view is skipped. Only a missing cell is logged; a missing supplementary view is
        // skipped silently.
        if (!view) {
            if (a.representedElementCategory == ElementCategory::Cell)
                Console::error(QString("The data source gave no cell for item %1 of section %2")
                                   .arg(a.indexPath.item)
                                   .arg(a.indexPath.section));
            continue;
        }
        // Views the data source built without dequeuing are reparented into the viewport here.
        if (view->parentWidget() != viewport())
            view->setParent(viewport());
        view->setGeometry(frame);
        m_live.insert(key, view);
        if (m_delegate && a.representedElementCategory == ElementCategory::Cell)
            m_delegate->willDisplay(this, static_cast<CollectionViewCell*>(view), a.indexPath);
        else if (m_delegate)
            m_delegate->willDisplaySupplementaryView(this, view, a.representedElementKind, a.indexPath);
        // Shown only after the delegate's willDisplay, so any configuration it does is already in
        // place when the view first appears.
        view->show();
    }
    // Keeps the refresh control above views created during this pass.
    if (m_refresh)
        m_refresh->raise();
    m_inLayout = false;
}

void CollectionView::updateScrollBars()
{
    const QPointF max = maxOffset();
    const QSize bounds = viewport()->size();
    verticalScrollBar()->setRange(0, int(max.y()));
    verticalScrollBar()->setPageStep(bounds.height());
    // A 40 px single step is what each wheel notch or arrow press scrolls through the base class.
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, int(max.x()));
    horizontalScrollBar()->setPageStep(bounds.width());
    horizontalScrollBar()->setSingleStep(40);
}

QPointF CollectionView::maxOffset() const
{
    const QSizeF content = m_layout->collectionViewContentSize();
    const QSizeF bounds = boundsSize();
    // The vertical limit includes the top inset. With content 2000, inset 60 and viewport 600, the
    // maximum y is 1460.
    return QPointF(qMax(0.0, content.width() - bounds.width()),
                   qMax(0.0, content.height() + m_topInset - bounds.height()));
}

QPointF CollectionView::contentOffset() const
{
    // The offset lives only in the scroll bars, so it is always whole pixels.
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CollectionView::applyContentOffset(const QPointF& offset)
{
    const QPointF max = maxOffset();
    // Clamped to the valid range: a y of −50 becomes 0, and anything past maxOffset stops there.
    horizontalScrollBar()->setValue(int(qBound(0.0, offset.x(), max.x())));
    verticalScrollBar()->setValue(int(qBound(0.0, offset.y(), max.y())));
}

void CollectionView::setContentOffset(const QPointF& offset, bool animated)
{
    layoutIfNeeded();
    // Animated scrolls hand the target to Animation's interpolation of the contentOffset property,
    // with the 0.3 s duration passing through Animation's time scale.
    if (animated)
        Animation::animateProperty(this, "contentOffset", offset, kScrollDuration);
    else
        applyContentOffset(offset);
}

QSizeF CollectionView::contentSize()
{
    layoutIfNeeded();
    return m_layout->collectionViewContentSize();
}

// Replaces the base class's pixel scroll of the viewport. Views are moved by geometry from the
// scroll-bar values instead, so dx and dy are not needed.
void CollectionView::scrollContentsBy(int, int)
{
    layoutVisible();
    placeRefreshControl();
    if (m_delegate)
        m_delegate->didScroll(this);
    // Scrolling during a press does not count toward settling, because the release handles that
    // case.
    if (!m_pressed)
        m_settleTimer->start();
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only the layout is invalidated, because it may depend on the bounds; the counts are kept.
    m_layoutValid = false;
    layoutVisible();
    placeRefreshControl();
}

void CollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    layoutIfNeeded();
    const std::optional<LayoutAttributes> a = m_layout->layoutAttributesForItem(indexPath);
    // An item the layout does not know leaves the offset unchanged.
    if (!a)
        return;
    const QRectF f = a->frame;
    const QSizeF b = boundsSize();
    QPointF target = contentOffset();
    // Each position sets one axis and keeps the other. Bottom with a frame bottom of 900 and a
    // height of 600 targets y 300. Out-of-range targets are clamped later.
    switch (position) {
    case ScrollPosition::Top:
        target.setY(f.top());
        break;
    case ScrollPosition::CenteredVertically:
        target.setY(f.center().y() - b.height() / 2);
        break;
    case ScrollPosition::Bottom:
        target.setY(f.bottom() - b.height());
        break;
    case ScrollPosition::Left:
        target.setX(f.left());
        break;
    case ScrollPosition::CenteredHorizontally:
        target.setX(f.center().x() - b.width() / 2);
        break;
    case ScrollPosition::Right:
        target.setX(f.right() - b.width());
        break;
    }
    setContentOffset(target, animated);
}

void CollectionView::snapToPage()
{
    if (!m_paging)
        return;
    const QSizeF b = boundsSize();
    const QPointF offset = contentOffset();
    QPointF target = offset;
    // Rounds to the nearest page along the scroll axis. Offset 950 with height 600 gives 1.58,
    // which rounds to 2, so the target is 1200. A zero-sized viewport is skipped.
    if (m_layout->scrollsHorizontally() && b.width() > 0)
        target.setX(std::round(offset.x() / b.width()) * b.width());
    else if (b.height() > 0)
        target.setY(std::round(offset.y() / b.height()) * b.height());
    // Once the offset sits on a page boundary no further scroll starts, which ends the
    // settle-then-snap cycle.
    if (target != offset)
        setContentOffset(target, true);
}

void CollectionView::reloadData()
{
    // Views are recycled at once. The counts are read again on the next pass.
    recycleAll();
    m_countsValid = false;
    invalidate();
}

void CollectionView::reloadItems(const QList<IndexPath>& indexPaths)
{
    // Only cells with these paths are dropped, so the next pass asks the data source for them
    // again. Paths that are not live are ignored.
    for (const IndexPath& path : indexPaths)
        recycle(Key{ElementCategory::Cell, QString(), path});
    invalidate();
}

void CollectionView::reloadSections(const QList<int>& sections)
{
    // Supplementary views in these sections are dropped too, not only cells.
    const QList<Key> keys = m_live.keys();
    for (const Key& key : keys)
        if (sections.contains(key.indexPath.section))
            recycle(key);
    invalidate();
}

void CollectionView::insertItems(const QList<IndexPath>& indexPaths)
{
    // Outside performBatchUpdates a single call runs as its own one-change batch. Inside one, it
    // adds to the batch being recorded.
    applyUpdate([&](Batch& batch) {
        for (const IndexPath& path : indexPaths)
            ++batch.itemDelta[path.section];
    });
}

void CollectionView::deleteItems(const QList<IndexPath>& indexPaths)
{
    applyUpdate([&](Batch& batch) {
        for (const IndexPath& path : indexPaths)
            --batch.itemDelta[path.section];
    });
}

void CollectionView::insertSections(const QList<int>& sections)
{
    applyUpdate([&](Batch& batch) {
        // Changing sections makes the later check compare only the section count.
        batch.sectionDelta += int(sections.size());
        batch.sectionsChanged = true;
    });
}

void CollectionView::deleteSections(const QList<int>& sections)
{
    applyUpdate([&](Batch& batch) {
        batch.sectionDelta -= int(sections.size());
        batch.sectionsChanged = true;
    });
}

void CollectionView::applyUpdate(const std::function<void(Batch&)>& record)
{
    if (m_batch) {
        record(*m_batch);
        return;
    }
    // performBatchUpdates sets m_batch before this lambda runs.
    performBatchUpdates([&] { record(*m_batch); });
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion)
{
    // The check needs the counts from before the update. If they were never read there is nothing
    // to compare, so the check is skipped.
    const bool known = m_countsValid;
    const std::vector<int> before = m_counts;
    m_batch = Batch();
    if (updates)
        updates();
    const Batch batch = *m_batch;
    m_batch.reset();
    readCounts();
    if (known) {
        QString mismatch;
        // With 3 sections before and one inserted section, 4 are expected.
        const int expectedSections = int(before.size()) + batch.sectionDelta;
        if (numberOfSections() != expectedSections) {
            mismatch = QString("%1 sections, expected %2").arg(numberOfSections()).arg(expectedSections);
        } else if (!batch.sectionsChanged) {
            for (int s = 0; s < numberOfSections() && mismatch.isEmpty(); ++s) {
                const int expected = before[s] + batch.itemDelta.value(s);
                if (m_counts[s] != expected)
                    mismatch =
                        QString("section %1 has %2 items, expected %3").arg(s).arg(m_counts[s]).arg(expected);
            }
        }
        // A mismatch is only logged. Every view is requested again either way.
        if (!mismatch.isEmpty())
            Console::error("Collection view update does not match its data source (" + mismatch +
                           "); reloading everything");
    }
    // Index paths of the live cells may now point at other data: every cell is asked for again,
    // on the next layout when this update came from inside one (paging from willDisplay).
    m_recyclePending = true;
    m_layoutValid = false;
    if (m_inLayout)
        setNeedsLayout();
    else
        layoutVisible();
    // With no changes in the block, the animation only paces the completion, which runs on the
    // same scaled duration as other animations.
    Animation::animate(kBatchDuration, {}, std::move(completion));
}

QList<CollectionViewCell*> CollectionView::visibleCells()
{
    QList<CollectionViewCell*> cells;
    for (const IndexPath& path : indexPathsForVisibleItems())
        cells.append(cellForItem(path));
    return cells;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    layoutIfNeeded();
    // Live views in the half-viewport margin outside this rect are excluded.
    const QRect visible = viewport()->rect();
    QList<IndexPath> paths;
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
        if (it.key().category == ElementCategory::Cell && it.value()->geometry().intersects(visible))
            paths.append(it.key().indexPath);
    // Sorted because hash order is arbitrary.
    std::sort(paths.begin(), paths.end());
    return paths;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& indexPath)
{
    layoutIfNeeded();
    // Only live cells are returned. An item outside the laid-out area gives null.
    return static_cast<CollectionViewCell*>(m_live.value(Key{ElementCategory::Cell, QString(), indexPath}));
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    // A linear search over the live views. It does not trigger layout, unlike the lookups above.
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
        if (it.value() == cell)
            return it.key().indexPath;
    return std::nullopt;
}

CollectionReusableView* CollectionView::supplementaryView(const QString& kind, const IndexPath& indexPath)
{
    layoutIfNeeded();
    // Supplementary views are looked up with item 0, so only elements whose index path uses item 0
    // can be found this way.
    return m_live.value(Key{ElementCategory::SupplementaryView, kind, {indexPath.section, 0}});
}

int CollectionView::cellWidgetCount() const
{
    // Counts every view created, both live and pooled.
    int count = int(m_live.size());
    for (const auto& pool : m_pool)
        count += int(pool.size());
    return count;
}

void CollectionView::selectItem(const IndexPath& indexPath)
{
    // The delegate can refuse a selection. Without a delegate nothing is selected.
    if (m_delegate && m_delegate->shouldSelectItem(this, indexPath))
        m_delegate->didSelectItem(this, indexPath);
}

void CollectionView::setRefreshControl(RefreshControl* control)
{
    // Any previously set control is deleted.
    delete m_refresh;
    m_refresh = control;
    if (!control)
        return;
    control->setParent(viewport());
    connect(control, &RefreshControl::refreshingChanged, this, [this](bool refreshing) {
        // While refreshing, content moves down by the control's height, and that inset feeds the
        // area, maxOffset and the placement shift.
        m_topInset = refreshing ? RefreshControl::kHeight : 0;
        m_layoutValid = false;
        layoutVisible();
        placeRefreshControl();
    });
    placeRefreshControl();
}

void CollectionView::placeRefreshControl()
{
    if (!m_refresh)
        return;
    // Placed at the top moved by −offset y, so it scrolls with the content and fills the inset
    // above the first row.
    m_refresh->setGeometry(0, -int(contentOffset().y()), viewport()->width(), RefreshControl::kHeight);
    // Hidden unless it is refreshing or being pulled.
    m_refresh->setVisible(m_refresh->isRefreshing() || m_refresh->pullDistance() > 0);
    m_refresh->raise();
}

bool CollectionView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = mouse->position().toPoint();
        m_pressOffset = contentOffset();
        // The press is consumed: cells never receive it, and selection is decided on release.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const QPoint delta = static_cast<QMouseEvent*>(event)->position().toPoint() - m_pressPos;
        if (!m_dragging && delta.manhattanLength() < kDragSlop)
            return true;
        m_dragging = true;
        const bool horizontal = m_layout->scrollsHorizontally();
        // Moves along the scroll axis only, opposite to the pointer. Dragging down 100 from offset
        // 300 gives 200.
        applyContentOffset(m_pressOffset - (horizontal ? QPointF(delta.x(), 0) : QPointF(0, delta.y())));
        if (m_refresh && !horizontal) {
            // Pull is the distance dragged past the top. Starting at offset 30 and dragging 100
            // gives a pull of 70. The value is negative when the drag has not passed the top.
            m_refresh->setPullDistance(delta.y() - m_pressOffset.y());
            placeRefreshControl();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        m_pressed = false;
        if (!m_dragging) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A tap selects the first live cell under the pointer. Supplementary views are never
            // selected.
            for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
                if (it.key().category == ElementCategory::Cell && it.value()->geometry().contains(pos)) {
                    selectItem(it.key().indexPath);
                    break;
                }
            return true;
        }
        m_dragging = false;
        if (m_refresh)
            m_refresh->release();
        placeRefreshControl();
        snapToPage();
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Upward wheel turns at the top add to the pull instead of scrolling. A standard 120-unit
        // notch adds 30 px. Reaching the threshold releases the pull, and the settle timer clears
        // it after 150 ms without wheel events.
        if (m_refresh && !m_refresh->isRefreshing() && !m_layout->scrollsHorizontally() &&
            contentOffset().y() <= 0 && wheel->angleDelta().y() > 0) {
            m_wheelPull += wheel->angleDelta().y() / 4.0;
            m_refresh->setPullDistance(m_wheelPull);
            placeRefreshControl();
            if (m_wheelPull >= RefreshControl::threshold()) {
                m_wheelPull = 0;
                m_refresh->release();
            }
            m_settleTimer->start();
            return true;
        }
        // Every other wheel event scrolls through the base class.
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace platform
