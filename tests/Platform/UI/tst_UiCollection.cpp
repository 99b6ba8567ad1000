/*
 * Exercises the collection view and table view through small test doubles. Model serves strings
 * per section and acts as both data source and delegate. Fixture builds a view on a layout,
 * registers the cell and header types Model dequeues, and forces a first layout pass. Each slot
 * edits the model's lists first and then tells the view what changed, through insert, delete,
 * reload or batch calls. It then checks visible cells, frames, widget reuse and input handling.
 * init zeroes the animation time scale before every slot.
 */
#include "Platform/Core/Console.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/FlowLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RefreshControl.h"
#include "Platform/UI/TableView.h"
#include "TestSupport/TestMain.h"

using namespace platform;

namespace {

// Puts its label in contentView. prepareForReuse counts each recycling and clears the text, so a
// stale label can't pass expectCellsShowTheirItems unnoticed.
class TextCell : public CollectionViewCell {
public:
    TextCell()
        : label(new Label(contentView()))
    {
    }
    void prepareForReuse() override
    {
        // The ten-thousand-item test reads this count to show that a visible cell widget was
        // recycled rather than freshly built.
        ++reuses;
        label->setText({});
    }
    Label* label;
    int reuses = 0;
};

// Section header whose label is parented to the view itself; Model fills in "Section N".
class HeaderView : public CollectionReusableView {
public:
    HeaderView()
        : label(new Label(this))
    {
    }
    Label* label;
};

// Items are strings per section; cells show them. Sizes come from a function when set.
class Model : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // Outer index is the section, inner index the item. numberOfSections and numberOfItems read
    // sizes straight from here, so tests edit this list before notifying the view.
    QList<QStringList> sections;
    // Left empty, sizeForItem returns nullopt and cells take the layout's itemSize, as the
    // fixed-size tests rely on.
    std::function<QSizeF(const IndexPath&)> size;
    QList<IndexPath> displayed;
    QList<IndexPath> selected;
    std::function<void(CollectionView*, const IndexPath&)> onWillDisplay;
    bool headers = false;

    // Item text is "section-item". For example, numbered(2, 2) gives {"0-0", "0-1"} and {"1-0",
    // "1-1"}.
    static Model numbered(int count, int sections = 1)
    {
        Model model;
        for (int s = 0; s < sections; ++s) {
            QStringList items;
            for (int i = 0; i < count; ++i)
                items << QString("%1-%2").arg(s).arg(i);
            model.sections << items;
        }
        return model;
    }

    int numberOfSections(CollectionView*) override { return int(sections.size()); }
    int numberOfItems(CollectionView*, int section) override { return int(sections[section].size()); }
    CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& path) override
    {
        // The cast relies on Fixture registering TextCell under "text".
        auto* cell = static_cast<TextCell*>(view->dequeueReusableCell("text", path));
        cell->label->setText(sections[path.section][path.item]);
        return cell;
    }
    CollectionReusableView* viewForSupplementaryElement(CollectionView* view, const QString& kind,
                                                        const IndexPath& path) override
    {
        // The cast relies on Fixture registering HeaderView under "header".
        auto* header = static_cast<HeaderView*>(view->dequeueReusableSupplementaryView(kind, "header", path));
        header->label->setText(QString("Section %1").arg(path.section));
        return header;
    }
    std::optional<QSizeF> sizeForItem(CollectionView*, CollectionViewLayout*, const IndexPath& path) override
    {
        if (size)
            return size(path);
        return std::nullopt;
    }
    std::optional<QSizeF> referenceSizeForHeader(CollectionView*, CollectionViewLayout*, int) override
    {
        // With headers on, every section gets a 30-high header. reloadSectionsAndHeaders uses that
        // 30 to place the second header at 210.
        return headers ? std::optional<QSizeF>(QSizeF(0, 30)) : std::nullopt;
    }
    void willDisplay(CollectionView* view, CollectionViewCell*, const IndexPath& path) override
    {
        // The path is recorded before the hook runs, so the hook sees its own path already in
        // displayed.
        displayed << path;
        if (onWillDisplay)
            onWillDisplay(view, path);
    }
    void didSelectItem(CollectionView*, const IndexPath& path) override { selected << path; }
};

// Packs every line against the left inset, one spacing apart (the tag cloud).
class LeftAlignedFlowLayout : public FlowLayout {
public:
    // Starts from the base flow layout's attributes and rewrites only the x of cells;
    // supplementary views pass through unchanged. maxY holds the lowest bottom seen so far, and a
    // cell whose top lies below it opens a new line back at the left inset. With widths 50, 80,
    // 60, 100, 40 and inset 15, the x values come out as 15, 75, 165, then 15 and 125.
    std::optional<std::vector<LayoutAttributes>>
    layoutAttributesForElements(const QRectF& rect) const override
    {
        auto attributes = FlowLayout::layoutAttributesForElements(rect);
        if (!attributes)
            return std::nullopt;
        qreal left = sectionInset.left();
        // Starting below zero makes the first cell at any top of 0 or more count as a new line.
        qreal maxY = -1;
        for (LayoutAttributes& a : *attributes) {
            if (a.representedElementCategory != ElementCategory::Cell)
                continue;
            if (a.frame.top() > maxY)
                left = sectionInset.left();
            a.frame.moveLeft(left);
            left += a.frame.width() + minimumInteritemSpacing;
            maxY = qMax(maxY, a.frame.bottom());
        }
        return attributes;
    }
};

// One 390-wide row per line with no gaps. In a 600-high view with 60-high rows, exactly ten rows
// are visible.
std::unique_ptr<FlowLayout> listLayout(qreal rowHeight = 60)
{
    auto layout = std::make_unique<FlowLayout>();
    layout->itemSize = QSizeF(390, rowHeight);
    layout->minimumLineSpacing = 0;
    return layout;
}

// model is declared before view. It is therefore built first and destroyed after view, which holds
// pointers to it as data source and delegate.
struct Fixture {
    Model model;
    CollectionView view;
    explicit Fixture(Model m, std::unique_ptr<CollectionViewLayout> layout = listLayout(),
                     QSize size = {390, 600})
        : model(std::move(m))
        , view(std::move(layout))
    {
        view.registerCell<TextCell>("text");
        view.registerSupplementaryView<HeaderView>(kElementKindSectionHeader, "header");
        view.setDataSource(&model);
        view.setDelegate(&model);
        view.resize(size);
        view.show();
        // Forces the first layout pass, so cells can be queried as soon as the constructor
        // returns.
        view.layoutIfNeeded();
    }
    QString text(const IndexPath& path)
    {
        // Use only for visible items. cellForItem gives null once an item scrolls away, as the
        // first test checks for {0, 0}.
        return static_cast<TextCell*>(view.cellForItem(path))->label->text();
    }
    void expectCellsShowTheirItems()
    {
        // Compares every visible cell with the model, which catches labels left stale by reuse or
        // by an update.
        for (const IndexPath& path : view.indexPathsForVisibleItems())
            QCOMPARE(text(path), model.sections[path.section][path.item]);
    }
};

// Reads frames from the layout alone, not from cell widgets, for items 0 to count-1 of section 0.
QList<QRectF> cellFrames(CollectionViewLayout& layout, int count)
{
    QList<QRectF> frames;
    for (int i = 0; i < count; ++i)
        frames << layout.layoutAttributesForItem({0, i})->frame;
    return frames;
}

} // namespace

class TestUiCollection : public QObject {
    Q_OBJECT

private slots:
    void init() { Animation::setTimeScale(0); }

    void tenThousandItemsKeepFewWidgetsAndReuseThem()
    {
        // 10000 rows of 60 make content 600000 high, and 600 / 60 gives ten visible rows.
        Fixture f(Model::numbered(10000));
        QCOMPARE(f.view.contentSize(), QSizeF(390, 600000));
        QCOMPARE(f.view.indexPathsForVisibleItems().size(), 10);
        int peak = 0;
        // Samples the cell widget count at each 250-pixel step. The loop's last offset is 599750,
        // which puts item 9999 on screen.
        for (qreal y = 0; y < 600000; y += 250) {
            f.view.setContentOffset({0, y});
            peak = qMax(peak, f.view.cellWidgetCount());
        }
        // Ten visible rows plus half a screen each side, give or take partial rows.
        QVERIFY2(peak <= 24, qPrintable(QString::number(peak)));
        const QList<IndexPath> visible = f.view.indexPathsForVisibleItems();
        QCOMPARE(visible.constLast(), IndexPath({0, 9999}));
        f.expectCellsShowTheirItems();
        // A positive reuse count shows the last cell widget was recycled; the next line shows item
        // 0 lost its cell.
        QVERIFY(static_cast<TextCell*>(f.view.cellForItem(visible.constLast()))->reuses > 0);
        QVERIFY(!f.view.cellForItem({0, 0}));
    }

    void willDisplayCanLoadTheNextPage()
    {
        Fixture f(Model::numbered(20));
        // When the last loaded item is displayed and fewer than 60 are loaded, the hook appends 20
        // to the model and only then inserts them. Showing item 19 adds 20–39, showing 39 adds
        // 40–59, and the 60 cap stops a third page.
        f.model.onWillDisplay = [&f](CollectionView* view, const IndexPath& path) {
            if (path.item != f.model.sections[0].size() - 1 || f.model.sections[0].size() >= 60)
                return;
            const int first = int(f.model.sections[0].size());
            QList<IndexPath> added;
            for (int i = first; i < first + 20; ++i) {
                f.model.sections[0] << QString("0-%1").arg(i);
                added << IndexPath{0, i};
            }
            view->insertItems(added);
        };
        f.view.scrollToItem({0, 19}, CollectionView::ScrollPosition::Bottom, false);
        // QTRY_COMPARE keeps processing events until the count matches or it times out.
        QTRY_COMPARE(f.view.numberOfItems(0), 40);
        f.view.scrollToItem({0, 39}, CollectionView::ScrollPosition::Bottom, false);
        QTRY_COMPARE(f.view.numberOfItems(0), 60);
        f.view.layoutIfNeeded();
        f.expectCellsShowTheirItems();
    }

    void batchUpdatesApplyAndComplete()
    {
        Fixture f(Model::numbered(5));
        int completions = 0;
        // Both removeAt(1) calls remove the original "0-1" and "0-2". That matches deleteItems
        // using pre-update paths {0,1} and {0,2}, while insertItems uses the post-update path
        // {0,0}. The result is new, 0-0, 0-3, 0-4.
        f.view.performBatchUpdates(
            [&] {
                f.model.sections[0].removeAt(1);
                f.model.sections[0].removeAt(1);
                f.model.sections[0].insert(0, "new");
                f.view.deleteItems({{0, 1}, {0, 2}});
                f.view.insertItems({{0, 0}});
            },
            [&](bool finished) {
                QVERIFY(finished);
                ++completions;
            });
        // The completion has already run once, with finished true, by the time performBatchUpdates
        // returns.
        QCOMPARE(completions, 1);
        QCOMPARE(f.view.numberOfItems(0), 4);
        QCOMPARE(f.view.indexPathsForVisibleItems().size(), 4);
        QCOMPARE(f.text({0, 0}), "new");
        f.expectCellsShowTheirItems();
    }

    void mismatchedBatchReloadsAndSaysSo()
    {
        Fixture f(Model::numbered(5));
        Console::Capture capture;
        // Two items are added but only one insertion is declared, so the view expects 6, finds 7,
        // logs the mismatch to the captured console and reloads.
        f.model.sections[0] << "a"
                            << "b";
        f.view.insertItems({{0, 5}});
        QVERIFY(capture.text().contains("section 0 has 7 items, expected 6"));
        QCOMPARE(f.view.numberOfItems(0), 7);
        f.expectCellsShowTheirItems();
    }

    void reloadItemsRefreshesOnlyThoseCells()
    {
        Fixture f(Model::numbered(5));
        // Kept so the cell of an untouched item can be shown to be the same widget after reloading
        // item 3.
        CollectionViewCell* untouched = f.view.cellForItem({0, 0});
        f.model.sections[0][3] = "changed";
        f.view.reloadItems({{0, 3}});
        f.view.layoutIfNeeded();
        QCOMPARE(f.text({0, 3}), "changed");
        QCOMPARE(f.view.cellForItem({0, 0}), untouched);

        // Shrinks the model to two items. After reloadData the widget count must not grow beyond
        // the five rows shown before.
        f.model.sections[0] = QStringList{"x", "y"};
        f.view.reloadData();
        QCOMPARE(f.view.indexPathsForVisibleItems().size(), 2);
        QCOMPARE(f.text({0, 1}), "y");
        QVERIFY(f.view.cellWidgetCount() <= 5);
    }

    void reloadSectionsAndHeaders()
    {
        Model model = Model::numbered(3, 2);
        model.headers = true;
        Fixture f(std::move(model));
        // Section 1's header is looked up by path {1, 0} under the section-header kind.
        auto* header = static_cast<HeaderView*>(f.view.supplementaryView(kElementKindSectionHeader, {1, 0}));
        QVERIFY(header);
        QCOMPARE(header->label->text(), "Section 1");
        // Header 30, three rows of 60, next header.
        QCOMPARE(header->geometry().top(), 30 + 180);
        f.model.sections[1][0] = "fresh";
        f.view.reloadSections({1});
        f.view.layoutIfNeeded();
        QCOMPARE(f.text({1, 0}), "fresh");
    }

    // Vertical rows: header 30 plus top inset 10 puts line one at y 40, and 40 + 50 + 10 puts line
    // two at 100. Content height is 100 + 50 + 10 = 160. The lone item sits at (320 - 100) / 2 =
    // 110. Horizontal rows: header 30 plus inset 10 puts column one at x 40, and three 50-high
    // items with gaps fit in 180, spread to y 10, 75 and 140. Column two is at 40 + 100 + 10 =
    // 150, its lone item centred at y 75, and content width is 150 + 100 + 10 = 260.
    void flowLayoutFrames_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QList<QRectF>>("frames");
        QTest::addColumn<QSizeF>("content");
        // 320 wide, inset 10: 300 across, two 100-wide items per line spread to the edges.
        QTest::newRow("two per line")
            << 4 << false
            << QList<QRectF>{{10, 40, 100, 50}, {210, 40, 100, 50}, {10, 100, 100, 50}, {210, 100, 100, 50}}
            << QSizeF(320, 160);
        QTest::newRow("lone item centred")
            << 3 << false << QList<QRectF>{{10, 40, 100, 50}, {210, 40, 100, 50}, {110, 100, 100, 50}}
            << QSizeF(320, 160);
        // 200 high, inset 10: 180 across; columns of three 50-high items.
        QTest::newRow("horizontal columns")
            << 4 << true
            << QList<QRectF>{{40, 10, 100, 50}, {40, 75, 100, 50}, {40, 140, 100, 50}, {150, 75, 100, 50}}
            << QSizeF(260, 200);
    }

    void flowLayoutFrames()
    {
        QFETCH(int, count);
        QFETCH(bool, horizontal);
        QFETCH(QList<QRectF>, frames);
        QFETCH(QSizeF, content);
        auto layout = std::make_unique<FlowLayout>();
        layout->itemSize = QSizeF(100, 50);
        layout->sectionInset = QMarginsF(10, 10, 10, 10);
        layout->minimumLineSpacing = 10;
        layout->minimumInteritemSpacing = 10;
        layout->headerReferenceSize = horizontal ? QSizeF(30, 0) : QSizeF(0, 30);
        layout->scrollDirection =
            horizontal ? FlowLayout::ScrollDirection::Horizontal : FlowLayout::ScrollDirection::Vertical;
        // The raw pointer is taken before the fixture takes ownership and stays usable while f
        // lives.
        FlowLayout* flow = layout.get();
        Fixture f(Model::numbered(count), std::move(layout), horizontal ? QSize(300, 200) : QSize(320, 500));
        QCOMPARE(cellFrames(*flow, count), frames);
        QCOMPARE(flow->collectionViewContentSize(), content);
        // The laid-out widget must match the layout's frame once rounded to integers.
        QCOMPARE(f.view.cellForItem({0, count - 1})->geometry(), frames.constLast().toRect());
    }

    // Inset 15 leaves 270 across. 50 + 10 + 80 + 10 + 60 = 210 fits, but adding 10 + 100 reaches
    // 320, so the fourth chip wraps to y 20 + 30 + 10 = 60.
    void leftAlignedLayoutPacksLines()
    {
        auto layout = std::make_unique<LeftAlignedFlowLayout>();
        layout->sectionInset = QMarginsF(15, 20, 15, 20);
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 10;
        LeftAlignedFlowLayout* tags = layout.get();
        Model model = Model::numbered(5);
        const QList<qreal> widths{50, 80, 60, 100, 40};
        model.size = [widths](const IndexPath& p) { return QSizeF(widths[p.item], 30); };
        Fixture f(std::move(model), std::move(layout), QSize(300, 400));
        const auto attributes = tags->layoutAttributesForElements(QRectF(0, 0, 300, 400));
        QVERIFY(attributes);
        QList<qreal> xs;
        for (const LayoutAttributes& a : *attributes)
            xs << a.frame.x();
        // 270 across: three chips fit on the first line, the fourth starts again at the inset.
        QCOMPARE(xs, QList<qreal>({15, 75, 165, 15, 125}));
        QCOMPARE(f.view.cellForItem({0, 1})->geometry().x(), 75);
        QCOMPARE(f.view.cellForItem({0, 3})->geometry().topLeft(), QPoint(15, 60));
    }

    void tapSelectsButDragScrolls()
    {
        Fixture f(Model::numbered(100));
        // y 90 lies in row 1, which spans 60 to 120.
        const QPoint inSecondRow(100, 90);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, inSecondRow);
        QCOMPARE(f.model.selected, QList<IndexPath>({{0, 1}}));
        // A drag from y 400 to y 300 must scroll the content by 100 and must not select a second
        // item.
        QTest::mousePress(f.view.viewport(), Qt::LeftButton, {}, QPoint(100, 400));
        QTest::mouseMove(f.view.viewport(), QPoint(100, 300));
        QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, QPoint(100, 300));
        QCOMPARE(f.model.selected.size(), 1);
        QCOMPARE(f.view.contentOffset(), QPointF(0, 100));
    }

    void scrollToItemAndPaging()
    {
        auto layout = std::make_unique<FlowLayout>();
        layout->scrollDirection = FlowLayout::ScrollDirection::Horizontal;
        layout->itemSize = QSizeF(300, 200);
        layout->minimumLineSpacing = 0;
        // Each 300-wide page holds exactly one 300 × 200 item, so item 3 starts at x 900.
        Fixture f(Model::numbered(5), std::move(layout), QSize(300, 200));
        f.view.setPagingEnabled(true);
        f.view.scrollToItem({0, 3}, CollectionView::ScrollPosition::Left, false);
        QCOMPARE(f.view.contentOffset(), QPointF(900, 0));
        QCOMPARE(f.view.indexPathsForVisibleItems(), QList<IndexPath>({{0, 3}}));
        // Offset 380 is 80 past page 300 and 220 short of page 600, and it settles on 300.
        f.view.setContentOffset({380, 0});
        QTRY_COMPARE(f.view.contentOffset(), QPointF(300, 0));
    }

    void wheelAtTheTopRefreshes()
    {
        Fixture f(Model::numbered(30));
        auto* refresh = new RefreshControl;
        f.view.setRefreshControl(refresh);
        QSignalSpy triggered(refresh, &RefreshControl::valueChanged);
        // Three upward wheel steps at the top trigger valueChanged only once and leave the control
        // refreshing.
        for (int i = 0; i < 3; ++i) {
            QWheelEvent wheel(QPointF(100, 100), f.view.viewport()->mapToGlobal(QPointF(100, 100)), {},
                              QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(f.view.viewport(), &wheel);
        }
        QCOMPARE(triggered.count(), 1);
        QVERIFY(refresh->isRefreshing());
        // Content moves down under the spinner while refreshing.
        QCOMPARE(f.view.cellForItem({0, 0})->geometry().top(), RefreshControl::kHeight);
        refresh->endRefreshing();
        QCOMPARE(f.view.cellForItem({0, 0})->geometry().top(), 0);
    }

    void tableViewRowsAndSelection()
    {
        // Only row 0 reports a height, 100; every other row returns nullopt and comes out 44 high.
        // That puts row 1 at y 100, and the click at y 120 selects it.
        struct Rows : TableViewDataSource, TableViewDelegate {
            QList<IndexPath> selected;
            int numberOfRows(TableView*, int) override { return 50; }
            TableViewCell* cellForRow(TableView* table, const IndexPath& path) override
            {
                TableViewCell* cell = table->dequeueReusableCell("row", path);
                cell->textLabel()->setText(QString("Row %1").arg(path.row()));
                return cell;
            }
            std::optional<qreal> heightForRow(TableView*, const IndexPath& path) override
            {
                return path.row() == 0 ? std::optional<qreal>(100) : std::nullopt;
            }
            void didSelectRow(TableView*, const IndexPath& path) override { selected << path; }
        } rows;
        TableView table;
        table.registerCell<TableViewCell>("row");
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(390, 400);
        table.show();
        table.layoutIfNeeded();
        QCOMPARE(table.cellForRow({0, 0})->geometry(), QRect(0, 0, 390, 100));
        QCOMPARE(table.cellForRow({0, 1})->geometry(), QRect(0, 100, 390, 44));
        QCOMPARE(table.cellForRow({0, 2})->textLabel()->text(), "Row 2");
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(50, 120));
        QCOMPARE(rows.selected, QList<IndexPath>({{0, 1}}));
    }
};

ZEPH_TEST_MAIN(TestUiCollection)
#include "tst_UiCollection.moc"
