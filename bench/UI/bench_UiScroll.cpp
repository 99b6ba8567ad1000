// Scrolls a 10,000-row list of label-and-image rows end to end offscreen, laying out and painting
// every frame, once as a CollectionView and once as a QListWidget with a widget per row. Each runs
// in its own process so that peak memory (VmHWM) belongs to that list alone.

#include "Platform/UI/Animation.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/FlowLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <cstdio>

using namespace platform;

namespace {

// Content height is kRows * kRowHeight = 720,000 px; with the 844 px viewport, scroll() visits y =
// 0, 60, … 719,100, which is 11,986 frames when it finishes within budget.
constexpr int kRows = 10000;
constexpr int kRowHeight = 72;
constexpr int kStep = 60;
const QSize kScreen(390, 844);

QPixmap thumbnail()
{
    QPixmap pixmap(56, 56);
    pixmap.fill(QColor(0x4d, 0xb6, 0xac));
    return pixmap;
}

long peakKilobytes()
{
    // Linux-only source; returns -1 when the file cannot be read or has no VmHWM line, which
    // report() then prints as -0.0 MB.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    return -1;
}

class RowCell : public CollectionViewCell {
public:
    RowCell()
        : image(new ImageView(contentView()))
        , label(new Label(contentView()))
    {
        // The label starts at x = 76, right of the 8 px margin, the 56 px image and a 12 px gap,
        // and spans the full row height.
        image->setGeometry(8, 8, 56, 56);
        label->setGeometry(76, 0, 300, kRowHeight);
    }
    ImageView* image;
    Label* label;
};

class Rows : public CollectionViewDataSource {
public:
    // One pixmap, made once per data source, shared by every cell.
    QPixmap pixmap = thumbnail();
    int numberOfItems(CollectionView*, int) override { return kRows; }
    CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& path) override
    {
        // The cast holds only because runCollection registers RowCell under the same "row"
        // identifier.
        auto* cell = static_cast<RowCell*>(view->dequeueReusableCell("row", path));
        cell->label->setText(QString("Row %1").arg(path.item));
        cell->image->setImage(pixmap);
        return cell;
    }
};

// Caps each list's scrolling at 20 s so that a slow list still reports.
constexpr qint64 kBudgetMs = 20000;

struct Run {
    int frames = 0;
    double seconds = 0;
    bool complete = true;
};

// Scrolls by kStep until the end, rendering each frame; a list too slow to reach the end within
// the time budget stops early and says so.
template <typename SetOffset> Run scroll(QWidget* viewport, int contentHeight, SetOffset setOffset)
{
    QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    Run run;
    // run.frames is incremented only after a frame renders, so a stop at the budget counts just
    // the frames actually drawn.
    for (int y = 0; y <= contentHeight - kScreen.height(); y += kStep, ++run.frames) {
        if (timer.elapsed() > kBudgetMs) {
            run.complete = false;
            break;
        }
        setOffset(y);
        // Lets the offset change lay out and repaint before the viewport is grabbed into the
        // offscreen image.
        QCoreApplication::processEvents();
        viewport->render(&frame);
    }
    run.seconds = timer.elapsed() / 1000.0;
    return run;
}

int runCollection()
{
    Animation::setTimeScale(0);
    auto layout = std::make_unique<FlowLayout>();
    // Full-width rows of kRowHeight with no spacing make the content exactly kRows * kRowHeight
    // tall, which is the height scroll() is told.
    layout->itemSize = QSizeF(kScreen.width(), kRowHeight);
    layout->minimumLineSpacing = 0;
    Rows rows;
    CollectionView view(std::move(layout));
    view.registerCell<RowCell>("row");
    view.setDataSource(&rows);
    view.resize(kScreen);
    view.show();
    view.layoutIfNeeded();
    const Run run =
        scroll(view.viewport(), kRows * kRowHeight, [&view](int y) { view.setContentOffset(QPointF(0, y)); });
    // Five space-separated fields on stdout, in the order report() parses them: frames, seconds,
    // peak kB, cell widget count and completion flag.
    std::printf("%d %.3f %ld %d %d\n", run.frames, run.seconds, peakKilobytes(), view.cellWidgetCount(),
                run.complete);
    return 0;
}

int runListWidget()
{
    QElapsedTimer built;
    built.start();
    QListWidget list;
    list.resize(kScreen);
    const QPixmap pixmap = thumbnail();
    for (int i = 0; i < kRows; ++i) {
        auto* item = new QListWidgetItem(&list);
        item->setSizeHint(QSize(kScreen.width(), kRowHeight));
        // Every row gets its own widget up front, so build time and memory grow with kRows; the
        // build time goes to stderr, which the parent forwards, leaving stdout for the five
        // fields.
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        auto* image = new QLabel;
        image->setPixmap(pixmap);
        layout->addWidget(image);
        layout->addWidget(new QLabel(QString("Row %1").arg(i)), 1);
        list.setItemWidget(item, row);
    }
    // Per-pixel mode makes the scrollbar value a pixel offset matching y; in per-item mode it
    // would count rows.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.show();
    QCoreApplication::processEvents();
    std::fprintf(stderr, "list widget built in %.2f s\n", built.elapsed() / 1000.0);
    const Run run = scroll(list.viewport(), kRows * kRowHeight,
                           [&list](int y) { list.verticalScrollBar()->setValue(y); });
    // The widget count reported here is kRows, one widget per row.
    std::printf("%d %.3f %ld %d %d\n", run.frames, run.seconds, peakKilobytes(), kRows, run.complete);
    return 0;
}

void report(const char* name, const QByteArray& output)
{
    // Anything other than exactly five fields, such as empty output from a crashed child, is
    // printed raw as a failure.
    const QList<QByteArray> f = output.trimmed().split(' ');
    if (f.size() != 5) {
        std::printf("%-16s failed: %s\n", name, output.constData());
        return;
    }
    const int frames = f[0].toInt();
    const double seconds = f[1].toDouble();
    // Frames per second falls back to 0 when no time elapsed; peak kilobytes are divided by 1024
    // to give MB.
    std::printf("%-12s %6d frames in %6.2f s = %7.1f frames/s, peak memory %6.1f MB, row widgets %s%s\n",
                name, frames, seconds, seconds > 0 ? frames / seconds : 0.0, f[2].toLong() / 1024.0,
                f[3].constData(), f[4] == "1" ? "" : " (stopped at the time budget before the end)");
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is created, since the platform plugin is chosen at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--collection"))
        return runCollection();
    if (args.contains("--listwidget"))
        return runListWidget();
    std::printf("Scrolling %d rows of %d px by %d px per frame, %dx%d viewport\n", kRows, kRowHeight, kStep,
                kScreen.width(), kScreen.height());
    for (const char* mode : {"--collection", "--listwidget"}) {
        QProcess child;
        // The child's stderr goes straight to this console, while its stdout is captured for
        // report().
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {mode});
        // -1 waits with no timeout; the child's budget bounds its scrolling but not the list
        // widget build.
        child.waitForFinished(-1);
        // mode + 2 skips the leading "--", so rows are labelled "collection" and "listwidget".
        report(mode + 2, child.readAllStandardOutput());
    }
    return 0;
}
