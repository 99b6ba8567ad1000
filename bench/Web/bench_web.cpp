// Twenty small web views as the cells of one collection view against one view showing the same twenty
// paragraphs: time until every view has painted its content, and memory of this process plus
// the engine's helper processes. Run with QT_QPA_PLATFORM=offscreen on a headless machine.

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/CollectionViewDataSource.h"
#include "Platform/UI/FlowLayout.h"
#include "Platform/Web/WebDataStore.h"
#include "Platform/Web/WebEngineSetup.h"
#include "Platform/Web/WebView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;
using platform::WebDataStore;
using platform::WebView;

namespace {

constexpr int paragraphs = 20;
constexpr int timeoutMs = 120000;
const QUrl siteBase(QStringLiteral("https://bench.invalid/"));

QString paragraph(int n)
{
    return QStringLiteral(
               "<p>Paragraph %1. Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
               "tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis "
               "nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.</p>")
        .arg(n + 1);
}

QString page(const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><body style=\"font-family:sans-serif\">") + body +
           QStringLiteral("</body></html>");
}

struct ProcessInfo {
    int pid = 0;
    int parent = 0;
    qint64 pssKiB = 0;
    bool zygote = false;
};

std::vector<ProcessInfo> processes()
{
    std::vector<ProcessInfo> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const int pid = entry.toInt(&numeric);
        if (!numeric) {
            continue;
        }
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        QFile memory(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!status.open(QIODevice::ReadOnly) || !memory.open(QIODevice::ReadOnly) ||
            !cmdline.open(QIODevice::ReadOnly)) {
            continue;
        }
        ProcessInfo info{pid, 0, 0, cmdline.readAll().contains("--type=zygote")};
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:")) {
                info.parent = line.mid(5).trimmed().toInt();
            }
        }
        // Proportional set size: pages shared between the processes are counted once in all.
        for (const QByteArray& line : memory.readAll().split('\n')) {
            if (line.startsWith("Pss:")) {
                info.pssKiB = line.mid(4).trimmed().split(' ').value(0).toLongLong();
            }
        }
        all.push_back(info);
    }
    return all;
}

// This process and all its descendants. Renderers are forked from a zygote and keep its command
// line, so a renderer is a zygote-looking process whose parent is a zygote.
struct Footprint {
    qint64 pssKiB = 0;
    int renderers = 0;
};

Footprint footprint()
{
    const std::vector<ProcessInfo> all = processes();
    std::vector<const ProcessInfo*> family;
    for (const ProcessInfo& p : all) {
        if (p.pid == QCoreApplication::applicationPid()) {
            family.push_back(&p);
        }
    }
    Footprint total;
    for (std::size_t i = 0; i < family.size(); ++i) {
        total.pssKiB += family[i]->pssKiB;
        for (const ProcessInfo& p : all) {
            if (p.parent == family[i]->pid) {
                family.push_back(&p);
                total.renderers += p.zygote && family[i]->zygote ? 1 : 0;
            }
        }
    }
    return total;
}

// A view has painted once the page has been through two animation frames after its content
// loaded; the page says so through a message handler.
void watchFirstPaint(WebView* view, const std::function<void()>& painted)
{
    view->addScriptMessageHandler(QStringLiteral("painted"));
    view->addUserScript(
        QStringLiteral("requestAnimationFrame(function () { requestAnimationFrame(function () {"
                       " window.webkit.messageHandlers.painted.postMessage(true); }); });"),
        platform::ScriptInjectionTime::DocumentEnd, true);
    QObject::connect(view, &WebView::scriptMessageReceived, view, [painted](const QString& name) {
        if (name == QLatin1String("painted")) {
            painted();
        }
    });
}

struct Phase {
    qint64 loadedMs = 0;
    qint64 firstPaintMs = 0;
    qint64 memoryKiB = 0;
    int renderers = 0;
};

class WebCell : public CollectionViewCell {
public:
    WebCell()
        : view(new WebView(WebDataStore::persistent(), contentView()))
    {
    }
    void resizeEvent(QResizeEvent* event) override
    {
        CollectionViewCell::resizeEvent(event);
        view->setGeometry(contentView()->rect());
    }

    WebView* view;
    int shownItem = -1;
};

// One page per cell; a cell's view is prepared and loaded when the collection view first asks for it.
class PageSource : public platform::CollectionViewDataSource {
public:
    PageSource(const std::vector<QString>& pages, std::function<void(WebView*)> prepare)
        : m_pages(pages)
        , m_prepare(std::move(prepare))
    {
    }
    int numberOfItems(CollectionView*, int) override { return static_cast<int>(m_pages.size()); }
    CollectionViewCell* cellForItem(CollectionView* collectionView, const IndexPath& indexPath) override
    {
        auto* cell =
            static_cast<WebCell*>(collectionView->dequeueReusableCell(QStringLiteral("web"), indexPath));
        if (cell->shownItem != indexPath.item) {
            cell->shownItem = indexPath.item;
            m_prepare(cell->view);
            cell->view->loadHtml(m_pages[indexPath.item], siteBase);
        }
        return cell;
    }

private:
    const std::vector<QString>& m_pages;
    std::function<void(WebView*)> m_prepare;
};

// Shows the pages as the cells of one collection view, tall enough that every cell is on screen,
// and waits until each has painted.
Phase run(const std::vector<QString>& pages)
{
    constexpr int columnHeight = 2400;
    const Footprint before = footprint();
    QElapsedTimer clock;
    int painted = 0;
    int loaded = 0;
    Phase phase;
    PageSource source(pages, [&](WebView* view) {
        watchFirstPaint(view, [&painted] { ++painted; });
        QObject::connect(view, &WebView::loadFinished, view, [&, count = pages.size()] {
            if (++loaded == static_cast<int>(count)) {
                phase.loadedMs = clock.elapsed();
            }
        });
    });
    auto layout = std::make_unique<platform::FlowLayout>();
    layout->itemSize = QSizeF(400, columnHeight / static_cast<qreal>(pages.size()));
    layout->minimumLineSpacing = 0;
    CollectionView collection(std::move(layout));
    collection.registerCell<WebCell>(QStringLiteral("web"));
    collection.setDataSource(&source);
    collection.resize(420, columnHeight);

    clock.start();
    collection.show();
    const bool done = QTest::qWaitFor([&] { return painted == static_cast<int>(pages.size()); }, timeoutMs);
    phase.firstPaintMs = clock.elapsed();
    QTest::qWait(500); // let memory settle after the last frame
    const Footprint after = footprint();
    phase.memoryKiB = after.pssKiB - before.pssKiB;
    phase.renderers = after.renderers;
    if (!done) {
        std::fprintf(stderr, "only %d of %zu views painted within %d ms\n", painted, pages.size(), timeoutMs);
        phase.firstPaintMs = -1;
    }
    return phase;
}

// Renderers of deleted views exit a little later; measuring before that would count them twice.
void waitForRenderersToExit()
{
    if (!QTest::qWaitFor([] { return footprint().renderers == 0; }, 10000)) {
        std::fprintf(stderr, "renderer processes still running; memory figures include them\n");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // HTML strings load as opaque origins, which Chromium never groups by site: only a renderer
    // limit makes the twenty views share one process.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --renderer-process-limit=1");
    platform::prepareWebEngine();
    QApplication app(argc, argv);

    // Start the engine once so neither phase pays for it.
    {
        WebView warmUp(WebDataStore::persistent());
        warmUp.loadHtml(page(QString()), siteBase);
        QSignalSpy finished(&warmUp, &WebView::loadFinished);
        if (!finished.wait(timeoutMs)) {
            std::fprintf(stderr, "the web engine did not start\n");
            return 1;
        }
    }
    waitForRenderersToExit();

    QString all;
    std::vector<QString> separate;
    for (int i = 0; i < paragraphs; ++i) {
        all += paragraph(i);
        separate.push_back(page(paragraph(i)));
    }
    const Phase single = run({page(all)});
    waitForRenderersToExit();
    const Phase many = run(separate);

    const auto report = [](const char* label, const Phase& phase) {
        std::printf(
            "%-28s loaded %6lld ms, first paint %6lld ms, memory +%7lld KiB, %d renderer process(es)\n",
            label, static_cast<long long>(phase.loadedMs), static_cast<long long>(phase.firstPaintMs),
            static_cast<long long>(phase.memoryKiB), phase.renderers);
    };
    report("one view, 20 paragraphs:", single);
    report("20 views, 1 paragraph each:", many);
    if (single.firstPaintMs > 0 && single.memoryKiB > 0) {
        std::printf("ratio (many / one): time %.2f, memory %.2f\n",
                    double(many.firstPaintMs) / double(single.firstPaintMs),
                    double(many.memoryKiB) / double(single.memoryKiB));
    }
    return single.firstPaintMs < 0 || many.firstPaintMs < 0 ? 1 : 0;
}
