/*
 * Benchmarks the app's content layer with QTest: saving 1,000 posts, fetching one of 10,000 by id,
 * and a filtered, searched, sorted page. The page is timed both through CoreDataManager's
 * callbacks and directly on the store's view context. Posts are built as service-shaped JSON and
 * decoded with record::fromJsonValue, so saved data passes through the same decoding as real
 * replies. The offline setting is written before any test runs. QTest runs the slots in
 * declaration order, and the page tests query the 10,000 posts that fetchOneById leaves in the
 * store.
 */
#include "App/Content/CoreDataManager.h"
#include "App/Content/CoreDataStack.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/AppPaths.h"
#include "bench/SampleText.h"

#include <QApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace app;

namespace {

QJsonObject block(const QString& kind, const QString& text)
{
    // The text sits under a key equal to the kind: block("code", t) gives
    // {"item_type":"code","value":{"code":{"text":t}}}.
    return {{"item_type", kind}, {"value", QJsonObject{{kind, QJsonObject{{"text", text}}}}}};
}

// A post as the service sends it: six blocks, two categories, two tags, two attributes with a
// term each.
Post makePost(int n)
{
    QJsonArray content;
    const QStringList kinds{"title", "paragraph", "heading", "paragraph", "code", "image"};
    for (int b = 0; b < kinds.size(); ++b)
        content << block(kinds.at(b), benchtext::phrase(n + b, 20));
    QJsonArray categories;
    QJsonArray tags;
    QJsonArray attributes;
    for (int k = 0; k < 2; ++k) {
        // Each post gets categories n%20 and (n+7)%20: for n=3 that is c3 and c10. Tags cycle over
        // 50 ids, and attribute values over five terms.
        const int category = (n + k * 7) % 20;
        categories << QJsonObject{{"_id", QStringLiteral("c%1").arg(category)},
                                  {"name", benchtext::phrase(category, 1)}};
        const int tag = (n * 3 + k) % 50;
        tags << QJsonObject{{"_id", QStringLiteral("t%1").arg(tag)}, {"name", benchtext::phrase(tag, 2)}};
        const int value = n % 5;
        attributes << QJsonObject{
            {"id", QStringLiteral("a%1").arg(k)},
            {"label", benchtext::phrase(k, 1)},
            {"terms", QJsonArray{QJsonObject{{"id", QStringLiteral("a%1-v%2").arg(k).arg(value)},
                                             {"label", benchtext::phrase(value, 1)}}}}};
    }
    // Posts are created one minute apart from a fixed start, so sorting by creation date
    // descending orders them by n descending.
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(1700000000000 + qint64(n) * 60000, Qt::UTC);
    const QJsonObject json{{"_id", QStringLiteral("post-%1").arg(n)},
                           {"title", benchtext::phrase(n, 3)},
                           {"slug", QStringLiteral("post-%1").arg(n)},
                           {"description", benchtext::phrase(n + 1, 12)},
                           {"created_at", created.toString(Qt::ISODateWithMs)},
                           {"is_featured", n % 9 == 0},
                           {"content", content},
                           {"categories", categories},
                           {"tags", tags},
                           {"attributes_data", attributes}};
    return *record::fromJsonValue<Post>(json);
}

QList<Post> makePosts(int from, int count)
{
    QList<Post> posts;
    for (int n = from; n < from + count; ++n)
        posts << makePost(n);
    return posts;
}

} // namespace

class ContentBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveThousandPosts();
    void fetchOneById();
    void filteredSearchedSortedPage();
    void samePageOnTheViewContext();
};

void ContentBench::initTestCase()
{
    AppSettings settings;
    // The QVERIFY checks that writing this stored setting leaves the manager's offline gate open
    // before any benchmark runs.
    settings.general.emplace().enableOfflineMode = 1;
    TypedDefaultsKeys::allSettings.write(settings);
    QVERIFY(CoreDataManager::shared().isOfflineGateOpen());
}

void ContentBench::saveThousandPosts()
{
    const QList<Post> posts = makePosts(0, 1000);
    // The store is cleared inside each iteration, so every timed save inserts 1,000 new posts
    // rather than updating existing ones.
    QBENCHMARK
    {
        CoreDataManager::shared().deleteAllData();
        CoreDataManager::shared().savePosts(posts);
    }
    QCOMPARE(CoreDataStack::shared().container().viewContext().count<platform::CDPost>().value, 1000);
}

void ContentBench::fetchOneById()
{
    // The test function runs again while the benchmark settles its iteration count: fill once.
    if (CoreDataStack::shared().container().viewContext().count<platform::CDPost>().value != 10000) {
        CoreDataManager::shared().deleteAllData();
        // Ten batches of 1,000 give ids post-0 to post-9999, so post-4242 exists exactly once.
        for (int from = 0; from < 10000; from += 1000)
            CoreDataManager::shared().savePosts(makePosts(from, 1000));
    }
    QCOMPARE(CoreDataStack::shared().container().viewContext().count<platform::CDPost>().value, 10000);
    // The fetch answers through a callback, so each iteration spins the event loop until the
    // callback has reported exactly one row.
    QBENCHMARK
    {
        bool found = false;
        CoreDataManager::shared().fetchObjects<platform::CDPost>(
            QStringLiteral("post-4242"), [&found](QList<Post> rows) { found = rows.size() == 1; });
        while (!found)
            QCoreApplication::processEvents();
    }
}

void ContentBench::filteredSearchedSortedPage()
{
    // Filtering on c3 or c11 matches posts with n%20 in {3, 4, 11, 16}, since 4+7 and 16+7 give 11
    // and 3. That is a fifth of the posts: 2,000 of 10,000 before the search narrows them.
    const CoreDataManager::Filters filters{
        {QStringLiteral("category"), {QStringLiteral("c3"), QStringLiteral("c11")}}};
    QBENCHMARK
    {
        int delivered = -1;
        int total = 0;
        CoreDataManager::shared().fetchPosts(filters, QStringLiteral("CREME"), std::nullopt,
                                             QStringLiteral("desc"), 20, 40,
                                             [&](QList<Post> posts, int count) {
                                                 delivered = int(posts.size());
                                                 total = count;
                                             });
        while (delivered < 0)
            QCoreApplication::processEvents();
        QCOMPARE(delivered, 20);
        QVERIFY(total > 60);
    }
}

void ContentBench::samePageOnTheViewContext()
{
    // The same query is built on the platform layer, timing the store without the manager's
    // callback and event-loop wait.
    platform::PostQuery query;
    query.categoryIds = QStringList{"c3", "c11"};
    query.search = QStringLiteral("CREME");
    query.sort = platform::PostSort::CreatedDescending;
    query.limit = 20;
    query.offset = 40;
    platform::StoreContext& context = CoreDataStack::shared().container().viewContext();
    QBENCHMARK
    {
        QCOMPARE(context.fetchPosts(query).value.size(), 20);
    }
    // The count of all matches is timed separately from fetching the page.
    QBENCHMARK
    {
        QVERIFY(context.countPosts(query).value > 60);
    }
}

int main(int argc, char* argv[])
{
    // The home variable is set before the application object and before any store is opened, so
    // the store lives in a temporary directory that is removed when main returns.
    QTemporaryDir home;
    qputenv(platform::AppPaths::homeVariable, home.path().toUtf8());
    QApplication app(argc, argv);
    ContentBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_Content.moc"
