/*
 * Tests the offline content store behind CoreDataManager, working on the view context of the
 * shared CoreDataStack. init wipes every entity, turns the offline configuration flag on and
 * removes the isOfflineMode preference, which leaves the offline gate open, so each slot starts
 * from empty tables. Saves go through the manager, while fetches deliver their results to
 * completions that run later from the event loop; the helpers spin that loop with QTRY_VERIFY
 * until the completion has run. Row counts are read straight from SQL per entity in
 * platform::allEntities() order, and console output is captured to check what is logged.
 */
#include "App/Content/CoreDataManager.h"
#include "App/Content/CoreDataStack.h"
#include "App/ScreenBase/Helper.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Store/ObjectStore.h"
#include "TestSupport/TestMain.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace app;
using platform::StoreContext;

namespace {

StoreContext& storeContext()
{
    // Helpers and slots that name no other store use this one context, so rows inserted directly
    // are seen by the manager's fetches and by the counts.
    return CoreDataStack::shared().container().viewContext();
}

template <class R> R fromJson(const QByteArray& json)
{
    record::DecodeError error;
    std::optional<R> value = record::fromJsonBytes<R>(json, &error);
    if (!value)
        qFatal("fixture does not decode: %s", qPrintable(error.text()));
    return *value;
}

// Rows of every entity, in the wipe's order.
QList<int> entityCounts(StoreContext& context)
{
    QList<int> counts;
    for (const platform::EntityInfo* entity : platform::allEntities()) {
        QSqlQuery query(context.database());
        // Counts include rows without JSON, which the fetch helpers skip, so counts and fetched
        // lists can differ.
        query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + entity->name);
        query.next();
        counts << query.value(0).toInt();
    }
    return counts;
}

void setOfflineConfiguration(bool enabled)
{
    // The settings written hold only the general block, with enableOfflineMode stored as 1 or 0.
    AppSettings settings;
    settings.general.emplace().enableOfflineMode = enabled ? 1 : 0;
    TypedDefaultsKeys::allSettings.write(settings);
}

// Five posts: categories c1 "News" / c2 "Sport", tags t1 "Travel" / t2 "Food", attribute a1
// "Colour" with values v1 "Red" and v2 "Blue", a2 "Size" with v3 "Large".
QList<Post> fixturePosts()
{
    // The file is read again on each call, so callers may change the returned list freely.
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/content/offline_posts.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return fromJson<QList<Post>>(file.readAll());
}

// delivered tells whether the completion ran; total stays -1 until then, so a completion that
// never ran is visible to the caller.
struct PostPage {
    bool delivered = false;
    QStringList ids;
    int total = -1;
};

PostPage queryPosts(const std::optional<CoreDataManager::Filters>& filters,
                    const std::optional<QString>& search, const std::optional<QStringList>& postIDs,
                    const QString& sort, std::optional<int> limit, std::optional<int> offset)
{
    // The state lives in a shared_ptr because the completion captures it by value and runs only
    // after fetchPosts has returned.
    auto page = std::make_shared<PostPage>();
    CoreDataManager::shared().fetchPosts(filters, search, postIDs, sort, limit, offset,
                                         [page](QList<Post> posts, int total) {
                                             // A post with no id is listed as an empty string,
                                             // which keeps ids aligned with the posts returned.
                                             for (const Post& post : posts)
                                                 page->ids << post.id.value_or(QString());
                                             page->total = total;
                                             page->delivered = true;
                                         });
    // Never delivered before the call returns.
    if (page->delivered)
        qFatal("completion ran inside the call");
    // QTRY_VERIFY returns on failure, so it sits in a void lambda inside this value-returning
    // helper; after a timeout the test is marked failed and the page comes back with delivered
    // false.
    [&page] { QTRY_VERIFY(page->delivered); }();
    return *page;
}

template <class T> QList<ModelOf<T>> fetchAll()
{
    auto result = std::make_shared<std::optional<QList<ModelOf<T>>>>();
    // The two nullopt arguments are limit and offset (see saveObjectsAlwaysInserts), so every row
    // that decodes is returned.
    CoreDataManager::shared().fetchObjects<T>(std::nullopt, std::nullopt,
                                              [result](QList<ModelOf<T>> rows) { *result = rows; });
    [&result] { QTRY_VERIFY(result->has_value()); }();
    // value_or gives an empty list when the wait timed out.
    return result->value_or(QList<ModelOf<T>>());
}

template <class T> QList<ModelOf<T>> fetchById(const QString& id)
{
    auto result = std::make_shared<std::optional<QList<ModelOf<T>>>>();
    // Matching is by id; an unknown id gives an empty list rather than an error.
    CoreDataManager::shared().fetchObjects<T>(id, [result](QList<ModelOf<T>> rows) { *result = rows; });
    [&result] { QTRY_VERIFY(result->has_value()); }();
    return result->value_or(QList<ModelOf<T>>());
}

// Runs what the routines scheduled on the main thread.
void runScheduled()
{
    // Slots call this after saveOrUpdateObject and before reading or saving again.
    QCoreApplication::processEvents();
}

} // namespace

// init runs before every slot, so each test starts with empty tables and the gate open.
class ContentStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recordsRoundTripById();
    void saveOrUpdateReplacesTheRowWithThatId();
    void saveObjectsAlwaysInserts();
    void tagsAreSearchedSortedAndPaged();
    void rowsWithoutJsonAreSkipped();
    void closedGateDoesNothing_data();
    void closedGateDoesNothing();
    void offlineQuery_data();
    void offlineQuery();
    void reSavingAPostReplacesBlocksAndLinks();
    void postWithoutIdIsNotStored();
    void failedPostIsUndoneAloneAndTheOthersSaved();
    void attributesAreSharedAndListedWithValues();
    void wipeEmptiesEveryEntityWithoutGate();
    void serviceTimeStamps_data();
    void serviceTimeStamps();
    void postWithoutTimeSortsAsSavedNow();
    void wipeGoesOnAfterAFailingEntity();
};

void ContentStoreTest::init()
{
    // deleteAllData runs without checking the gate (see wipeEmptiesEveryEntityWithoutGate), so it
    // clears the tables even when the last slot left the gate closed; the configuration and
    // preference are reset after it.
    CoreDataManager::shared().deleteAllData();
    setOfflineConfiguration(true);
    UserDefaultsKeys::isOfflineMode.remove();
}

// Pages and tags are saved through saveOrUpdateObject and categories through saveObjects inside
// performOnViewContext; each comes back equal to what was saved, so every member survives the JSON
// kept per row.
void ContentStoreTest::recordsRoundTripById()
{
    CoreDataManager& manager = CoreDataManager::shared();
    const Page page = fromJson<Page>(R"({"_id": "pg1", "title": "About", "children": [{"_id": "pg2"}]})");
    manager.saveOrUpdateObject<platform::CDPage>(page, QStringLiteral("pg1"));
    const QList<Category> categories =
        fromJson<QList<Category>>(R"([{"_id": "c1", "name": "News"}, {"_id": "c2", "name": "Sport"}])");
    manager.performOnViewContext(
        [&](StoreContext& context) { manager.saveObjects<platform::CDCategory>(categories, context); });
    const Tag tag = fromJson<Tag>(R"({"_id": "t1", "name": "Travel", "slug": "travel", "count": 3})");
    manager.saveOrUpdateObject<platform::CDTag>(tag, QStringLiteral("t1"));
    runScheduled();
    QCOMPARE(fetchById<platform::CDPage>(QStringLiteral("pg1")), QList<Page>{page});
    // An id with no row gives an empty list.
    QCOMPARE(fetchById<platform::CDPage>(QStringLiteral("missing")), QList<Page>());
    QCOMPARE(fetchAll<platform::CDCategory>(), categories);
    QCOMPARE(fetchById<platform::CDTag>(QStringLiteral("t1")), QList<Tag>{tag});

    // A post's tags and categories update the shared rows of the same id.
    const Post post = fixturePosts().first();
    manager.savePosts({post});
    QCOMPARE(fetchById<platform::CDPost>(QStringLiteral("p1")), QList<Post>{post});
    // The comparison needs p1's tags to be exactly tag t1, and that row now holds the post's copy
    // of it.
    QCOMPARE(fetchById<platform::CDTag>(QStringLiteral("t1")), *post.tags);
    // Still two category rows: the post's category merged into the saved row of the same id
    // instead of adding one.
    QCOMPARE(fetchAll<platform::CDCategory>().size(), 2);
}

void ContentStoreTest::saveOrUpdateReplacesTheRowWithThatId()
{
    CoreDataManager& manager = CoreDataManager::shared();
    Page page = fromJson<Page>(R"({"_id": "pg1", "title": "First"})");
    manager.saveOrUpdateObject<platform::CDPage>(page, QStringLiteral("pg1"));
    runScheduled();
    page.title = QStringLiteral("Changed");
    // A second save with the same id leaves one row holding the later values.
    manager.saveOrUpdateObject<platform::CDPage>(page, QStringLiteral("pg1"));
    runScheduled();
    QCOMPARE(fetchAll<platform::CDPage>(), QList<Page>{page});
}

void ContentStoreTest::saveObjectsAlwaysInserts()
{
    CoreDataManager& manager = CoreDataManager::shared();
    const QList<Tag> tags = fromJson<QList<Tag>>(R"([{"_id": "t1"}, {"_id": "t2"}, {"_id": "t3"}])");
    // saveObjects inserts without matching ids, so three tags saved twice give six rows, and the
    // empty list adds none.
    manager.saveObjects<platform::CDTag>(tags, storeContext());
    manager.saveObjects<platform::CDTag>(tags, storeContext());
    manager.saveObjects<platform::CDTag>({}, storeContext());
    QCOMPARE(fetchAll<platform::CDTag>().size(), 6);

    // A limit without an offset pages nothing.
    auto result = std::make_shared<QList<Tag>>();
    // The arguments are limit 2 and no offset; paging applies only with both, so all six rows
    // still come back.
    manager.fetchObjects<platform::CDTag>(2, std::nullopt, [result](QList<Tag> rows) { *result = rows; });
    QTRY_COMPARE(result->size(), 6);

    // Only the tag entity is cleared here.
    manager.deleteAllObjects<platform::CDTag>();
    QCOMPARE(fetchAll<platform::CDTag>(), QList<Tag>());
}

void ContentStoreTest::tagsAreSearchedSortedAndPaged()
{
    CoreDataManager& manager = CoreDataManager::shared();
    // The contains search on name folds case and accents, so "zuri" finds Zürich, ZURICH old and
    // zurichsee but not Berlin.
    manager.saveObjects<platform::CDTag>(fromJson<QList<Tag>>(R"([{"_id": "t1", "name": "Zürich"},
        {"_id": "t2", "name": "Berlin"}, {"_id": "t3", "name": "ZURICH old"}, {"_id": "t4", "name": "zurichsee"}])"),
                                         storeContext());
    auto names = std::make_shared<std::optional<QStringList>>();
    auto collect = [names](QList<Tag> rows) {
        QStringList found;
        for (const Tag& tag : rows)
            found << tag.name.value_or(QString());
        *names = found;
    };
    manager.fetchObjects<platform::CDTag>(ContainsPredicate{QStringLiteral("name"), QStringLiteral("zuri")},
                                          SortDescriptor{QStringLiteral("name")}, std::nullopt, std::nullopt,
                                          collect);
    QTRY_VERIFY(names->has_value());
    // Ascending order is by code point, not folded: ZURICH old precedes Zürich (U before ü), and
    // both capitals precede lowercase zurichsee.
    QCOMPARE(**names, (QStringList{"ZURICH old", "Zürich", "zurichsee"}));

    names->reset();
    // Descending order is zurichsee, Zürich, ZURICH old, Berlin; offset 1 skips zurichsee and
    // limit 2 takes Zürich and ZURICH old.
    manager.fetchObjects<platform::CDTag>(std::nullopt, SortDescriptor{QStringLiteral("name"), false}, 2, 1,
                                          collect);
    QTRY_VERIFY(names->has_value());
    QCOMPARE(**names, (QStringList{"Zürich", "ZURICH old"}));
}

void ContentStoreTest::rowsWithoutJsonAreSkipped()
{
    // A page row with no JSON, one whose JSON gives title a number, which Page refuses, and one
    // good page.
    platform::CDPage broken;
    broken.id = QStringLiteral("broken");
    QVERIFY(storeContext().insert(broken).ok());
    platform::CDPage garbled;
    garbled.id = QStringLiteral("garbled");
    garbled.jsonData = "{\"title\": 5}";
    QVERIFY(storeContext().insert(garbled).ok());
    const Page page = fromJson<Page>(R"({"_id": "good"})");
    CoreDataManager::shared().saveObjects<platform::CDPage>({page}, storeContext());

    platform::Console::Capture capture;
    QCOMPARE(fetchAll<platform::CDPage>(), QList<Page>{page});
    // Only the garbled row logs a decode failure; the row with no JSON is skipped without a
    // message.
    QCOMPARE(capture.lines().filter(QStringLiteral("Failed to decode object: ")).size(), 1);

    // The post query counts such rows but cannot list them.
    CoreDataManager::shared().savePosts(fixturePosts().mid(0, 1));
    platform::CDPost emptyPost;
    emptyPost.id = QStringLiteral("empty");
    QVERIFY(storeContext().insert(emptyPost).ok());
    // total 2 counts both p1 and the post row with no JSON, while ids list only p1.
    const PostPage posts =
        queryPosts(std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt, std::nullopt);
    QCOMPARE(posts.ids, QStringList{"p1"});
    QCOMPARE(posts.total, 2);
}

void ContentStoreTest::closedGateDoesNothing_data()
{
    // Each row closes the gate a different way: configuration off with the preference on, or the
    // reverse.
    QTest::addColumn<bool>("configurationOn");
    QTest::addColumn<bool>("preferenceOn");
    QTest::newRow("configuration off") << false << true;
    QTest::newRow("preference off") << true << false;
}

// With the gate closed, every save, fetch, delete and performOnViewContext call is skipped: no
// callback runs, row counts stay as before, nothing is logged and fetchAttributes returns empty.
void ContentStoreTest::closedGateDoesNothing()
{
    QFETCH(bool, configurationOn);
    QFETCH(bool, preferenceOn);
    CoreDataManager& manager = CoreDataManager::shared();
    manager.savePosts(fixturePosts());
    const QList<int> stored = entityCounts(storeContext());

    setOfflineConfiguration(configurationOn);
    UserDefaultsKeys::isOfflineMode.set(preferenceOn);
    // The gate opens only when both the configuration flag and the preference allow it.
    QVERIFY(!manager.isOfflineGateOpen());

    platform::Console::Capture capture;
    bool called = false;
    manager.savePosts(fixturePosts().mid(0, 1));
    manager.saveAttributes(fromJson<QList<Attribute>>(R"([{"id": "new"}])"));
    manager.saveOrUpdateObject<platform::CDPage>(Page(), QStringLiteral("x"));
    manager.performOnViewContext([&called](StoreContext&) { called = true; });
    manager.fetchPosts(std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt, std::nullopt,
                       [&called](QList<Post>, int) { called = true; });
    manager.fetchObjects<platform::CDPost>(QStringLiteral("p1"), [&called](QList<Post>) { called = true; });
    manager.fetchObjects<platform::CDTag>(std::nullopt, std::nullopt,
                                          [&called](QList<Tag>) { called = true; });
    manager.deleteAllObjects<platform::CDPost>();
    QVERIFY(manager.fetchAttributes().isEmpty());
    runScheduled();
    QVERIFY(!called);
    QCOMPARE(entityCounts(storeContext()), stored);
    QCOMPARE(capture.lines(), QStringList());
}

// Rows query the five fixture posts. Sort "asc" or any other text orders oldest first, "desc"
// newest first and "featured" puts featured posts first, then orders by id. A filter maps
// category, post_tag or an attribute id to value ids, and a post matches any one of them. Search
// folds case and accents and reads titles, descriptions, paragraph and heading blocks, tag,
// category and attribute labels, but not code blocks. total counts every match before limit and
// offset apply.
void ContentStoreTest::offlineQuery_data()
{
    using Filters = CoreDataManager::Filters;
    QTest::addColumn<std::optional<Filters>>("filters");
    QTest::addColumn<std::optional<QString>>("search");
    QTest::addColumn<std::optional<QStringList>>("postIDs");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<std::optional<int>>("limit");
    QTest::addColumn<std::optional<int>>("offset");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("total");

    const std::optional<Filters> noFilters;
    const std::optional<QString> noSearch;
    const std::optional<QStringList> noIds;
    const std::optional<int> none;
    const QStringList all{"p1", "p2", "p3", "p4", "p5"};
    auto search = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
    auto filter = [](const char* key, QStringList ids) {
        return std::optional<Filters>(Filters{{key, ids}});
    };

    QTest::newRow("everything, oldest first")
        << noFilters << noSearch << noIds << "asc" << none << none << all << 5;
    // An empty search counts as no search, and the empty sort text falls back to oldest first.
    QTest::newRow("unknown sort is oldest first")
        << noFilters << search("") << noIds << "" << none << none << all << 5;
    QTest::newRow("newest first") << noFilters << noSearch << noIds << "desc" << none << none
                                  << QStringList{"p5", "p4", "p3", "p2", "p1"} << 5;
    QTest::newRow("featured first, then by id") << noFilters << noSearch << noIds << "featured" << none
                                                << none << QStringList{"p2", "p3", "p1", "p4", "p5"} << 5;
    // Featured order is p2, p3, p1, p4, p5; offset 2 skips p2 and p3, limit 2 takes p1 and p4, and
    // total still counts all five.
    QTest::newRow("featured page two")
        << noFilters << noSearch << noIds << "featured" << std::optional<int>(2) << std::optional<int>(2)
        << QStringList{"p1", "p4"} << 5;
    // Newest-first order starts p5, p4, p3, so offset 1 with limit 2 gives p4 and p3.
    QTest::newRow("newest page with offset")
        << noFilters << noSearch << noIds << "desc" << std::optional<int>(2) << std::optional<int>(1)
        << QStringList{"p4", "p3"} << 5;
    QTest::newRow("category") << filter("category", {"c1"}) << noSearch << noIds << "asc" << none << none
                              << QStringList{"p1", "p3"} << 2;
    // An empty id list under a filter key matches nothing, unlike an empty post ids list, which
    // filters nothing.
    QTest::newRow("empty category list")
        << filter("category", {}) << noSearch << noIds << "asc" << none << none << QStringList() << 0;
    // t9 has no post and just adds no matches.
    QTest::newRow("tag") << filter("post_tag", {"t1", "t9"}) << noSearch << noIds << "asc" << none << none
                         << QStringList{"p1", "p2"} << 2;
    QTest::newRow("attribute value") << filter("a1", {"v2"}) << noSearch << noIds << "asc" << none << none
                                     << QStringList{"p2"} << 1;
    // Value ids are matched within their attribute: v3 belongs to a2, so filtering a1 by v3 finds
    // nothing.
    QTest::newRow("value of another attribute")
        << filter("a1", {"v3"}) << noSearch << noIds << "asc" << none << none << QStringList() << 0;
    QTest::newRow("accents and capitals")
        << noFilters << search("ELAN") << noIds << "asc" << none << none << QStringList{"p1"} << 1;
    QTest::newRow("description") << noFilters << search("cafe") << noIds << "asc" << none << none
                                 << QStringList{"p2"} << 1;
    QTest::newRow("paragraph block") << noFilters << search("hello") << noIds << "asc" << none << none
                                     << QStringList{"p1"} << 1;
    QTest::newRow("heading block") << noFilters << search("mountain") << noIds << "asc" << none << none
                                   << QStringList{"p2"} << 1;
    QTest::newRow("code block not searched")
        << noFilters << search("secretcode") << noIds << "asc" << none << none << QStringList() << 0;
    QTest::newRow("tag name") << noFilters << search("travel") << noIds << "asc" << none << none
                              << QStringList{"p1", "p2"} << 2;
    QTest::newRow("category name") << noFilters << search("news") << noIds << "desc" << none << none
                                   << QStringList{"p3", "p1"} << 2;
    QTest::newRow("attribute label") << noFilters << search("colour") << noIds << "asc" << none << none
                                     << QStringList{"p1", "p2"} << 2;
    QTest::newRow("attribute value label")
        << noFilters << search("large") << noIds << "asc" << none << none << QStringList{"p4"} << 1;
    // LIKE wildcards and quotes in the search are matched as plain characters, so only posts whose
    // text holds them are found.
    QTest::newRow("percent is literal")
        << noFilters << search("%") << noIds << "asc" << none << none << QStringList{"p3"} << 1;
    QTest::newRow("underscore is literal")
        << noFilters << search("_") << noIds << "asc" << none << none << QStringList{"p3"} << 1;
    QTest::newRow("quotes are literal")
        << noFilters << search("\"it's\"") << noIds << "asc" << none << none << QStringList{"p4"} << 1;
    // Requested ids only filter; the order still follows the sort, so p1 comes before p5.
    QTest::newRow("post ids") << noFilters << noSearch << std::optional<QStringList>({"p5", "p1"}) << "asc"
                              << none << none << QStringList{"p1", "p5"} << 2;
    QTest::newRow("empty post ids filter nothing")
        << noFilters << noSearch << std::optional<QStringList>(QStringList()) << "asc" << none << none << all
        << 5;
    // Three posts match both categories and contain "e"; newest first, offset 1 and limit 1 give
    // the second of them, p2.
    QTest::newRow("filter, search and page")
        << filter("category", {"c1", "c2"}) << search("e") << noIds << "desc" << std::optional<int>(1)
        << std::optional<int>(1) << QStringList{"p2"} << 3;
}

void ContentStoreTest::offlineQuery()
{
    QFETCH(std::optional<CoreDataManager::Filters>, filters);
    QFETCH(std::optional<QString>, search);
    QFETCH(std::optional<QStringList>, postIDs);
    QFETCH(QString, sort);
    QFETCH(std::optional<int>, limit);
    QFETCH(std::optional<int>, offset);
    QFETCH(QStringList, expected);
    QFETCH(int, total);

    // The fixture is saved for each row, since init wiped the store.
    CoreDataManager::shared().savePosts(fixturePosts());
    const PostPage page = queryPosts(filters, search, postIDs, sort, limit, offset);
    QCOMPARE(page.ids, expected);
    QCOMPARE(page.total, total);
}

// Re-saving p1 with one tag, no category, no attributes and a single paragraph replaces its old
// links and blocks, so filters and searches that found it before no longer do.
void ContentStoreTest::reSavingAPostReplacesBlocksAndLinks()
{
    CoreDataManager& manager = CoreDataManager::shared();
    manager.savePosts(fixturePosts());
    Post changed =
        fromJson<Post>(R"({"_id": "p1", "title": "Élan vital", "created_at": "2024-01-01T10:00:00.000Z",
        "tags": [{"_id": "t2", "name": "Food", "slug": "food"}],
        "content": [{"item_type": "paragraph", "value": {"paragraph": {"text": "Goodbye"}}}]})");
    manager.savePosts({changed});

    using Filters = CoreDataManager::Filters;
    auto ids = [](const std::optional<Filters>& filters, const std::optional<QString>& search) {
        return queryPosts(filters, search, std::nullopt, QStringLiteral("asc"), std::nullopt, std::nullopt)
            .ids;
    };
    // t1 now finds only p2, while t2 gains p1 alongside p4.
    QCOMPARE(ids(Filters{{"post_tag", {"t1"}}}, std::nullopt), QStringList{"p2"});
    QCOMPARE(ids(Filters{{"post_tag", {"t2"}}}, std::nullopt), (QStringList{"p1", "p4"}));
    QCOMPARE(ids(Filters{{"category", {"c1"}}}, std::nullopt), QStringList{"p3"});
    QCOMPARE(ids(Filters{{"a1", {"v1"}}}, std::nullopt), QStringList());
    QCOMPARE(ids(std::nullopt, QStringLiteral("hello")), QStringList());
    QCOMPARE(ids(std::nullopt, QStringLiteral("goodbye")), QStringList{"p1"});
    QCOMPARE(fetchById<platform::CDPost>(QStringLiteral("p1")), QList<Post>{changed});

    // One post row, one content holder, one block: the old ones are gone.
    const QList<int> counts = entityCounts(storeContext());
    // Per-entity totals for all five posts after the change, in allEntities() order.
    QCOMPARE(counts, (QList<int>{2, 3, 2, 4, 3, 0, 5, 5, 2}));
}

void ContentStoreTest::postWithoutIdIsNotStored()
{
    platform::Console::Capture capture;
    const Post post = fromJson<Post>(R"({"title": "Orphan"})");
    // A post without an id is refused before anything is written, once per copy: each copy logs a
    // line naming its title, and every entity stays empty.
    CoreDataManager::shared().savePosts({post, post});
    QCOMPARE(entityCounts(storeContext()), QList<int>(9, 0));
    QCOMPARE(capture.lines().filter(QStringLiteral("Post 'Orphan' has no id and is not stored")).size(), 2);
}

void ContentStoreTest::failedPostIsUndoneAloneAndTheOthersSaved()
{
    QSqlQuery refuse(storeContext().database());
    // A temporary trigger makes SQLite abort any insert of a banner_ad block, so the refused post
    // fails partway through its blocks.
    QVERIFY(refuse.exec(
        QStringLiteral("CREATE TEMP TRIGGER refuseAds BEFORE INSERT ON CDContentItem "
                       "WHEN NEW.itemType = 'banner_ad' BEGIN SELECT RAISE(ABORT, 'ads refused'); END")));
    const QList<Post> fixture = fixturePosts();
    const Post refused = fromJson<Post>(R"({"_id": "ad", "title": "Sponsored", "tags": [{"_id": "t9"}],
        "content": [{"item_type": "title", "value": {"title": {"text": "Buy"}}}, {"item_type": "banner_ad"}]})");
    platform::Console::Capture capture;
    // The refused post sits between two good ones; only its own writes are rolled back, and the
    // posts before and after it are saved.
    CoreDataManager::shared().savePosts({fixture.at(0), refused, fixture.at(4)});
    // Dropped straight after the save so later slots on the same connection can insert blocks
    // normally.
    QVERIFY(refuse.exec(QStringLiteral("DROP TRIGGER refuseAds")));

    // The success lines come first and the failure line last because of how the list is joined,
    // not because of the order they were logged.
    const QStringList lines = capture.lines().filter(QStringLiteral("Post '")) +
                              capture.lines().filter(QStringLiteral("Failed to save post: "));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("Post 'Élan vital' saved successfully!"));
    QCOMPARE(lines.at(1), QStringLiteral("Post 'Plain' saved successfully!"));
    QVERIFY2(lines.at(2).contains(QStringLiteral("ads refused")), qPrintable(lines.at(2)));
    // Nothing of the refused post remains: no row, no blocks, no tag.
    QCOMPARE(fetchById<platform::CDPost>(QStringLiteral("ad")), QList<Post>());
    // Only the first and fifth fixture posts remain, with their blocks and links; the refused
    // post's new tag t9 is gone too.
    QCOMPARE(entityCounts(storeContext()), (QList<int>{1, 1, 1, 1, 1, 0, 2, 2, 1}));
}

void ContentStoreTest::attributesAreSharedAndListedWithValues()
{
    CoreDataManager& manager = CoreDataManager::shared();
    manager.savePosts(fixturePosts());
    platform::Console::Capture capture;
    // a1 and v1 are already shared by saved posts, so they are updated in place; v4 and a3 are
    // new, and a3 has no label.
    manager.saveAttributes(fromJson<QList<Attribute>>(R"([
        {"id": "a1", "label": "Color", "values": [{"_id": "v1", "name": "Crimson"}, {"_id": "v4"}]},
        {"id": "a3"}])"));
    // An attribute without a label logs as 'Unknown'.
    QCOMPARE(
        capture.lines().filter(QStringLiteral("saved successfully")),
        (QStringList{"Attribute 'Color' saved successfully!", "Attribute 'Unknown' saved successfully!"}));

    const QList<StoredAttribute> attributes = manager.fetchAttributes();
    QStringList listed;
    for (const StoredAttribute& stored : attributes) {
        QStringList values;
        for (const platform::CDAttributesValue& value : stored.values)
            values << value.id + QLatin1Char('=') + value.label;
        listed << stored.attribute.id + QLatin1Char(':') + stored.attribute.label + QLatin1Char('[') +
                      values.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // Attributes and their values list in id order; v2 and a2 are kept though absent from the new
    // list, and v4 has no name, so its label is empty.
    QCOMPARE(listed, (QStringList{"a1:Color[v1=Crimson,v2=Blue,v4=]", "a2:Size[v3=Large]", "a3:[]"}));
    QVERIFY(capture.lines().contains(QStringLiteral("No Name")));
    // The attribute list renamed the shared value; the post that carries it finds it by the new name.
    QCOMPARE(queryPosts(std::nullopt, QStringLiteral("crimson"), std::nullopt, QString(), std::nullopt,
                        std::nullopt)
                 .ids,
             QStringList{"p1"});
}

void ContentStoreTest::wipeEmptiesEveryEntityWithoutGate()
{
    CoreDataManager& manager = CoreDataManager::shared();
    manager.savePosts(fixturePosts());
    // A page with no id is still inserted by saveObjects, so every entity holds at least one row
    // before the wipe.
    manager.saveObjects<platform::CDPage>({Page()}, storeContext());
    QVERIFY(!entityCounts(storeContext()).contains(0));

    // Turning the preference off closes the gate, showing the wipe does not depend on it.
    UserDefaultsKeys::isOfflineMode.set(false);
    platform::Console::Capture capture;
    manager.deleteAllData();
    QCOMPARE(entityCounts(storeContext()), QList<int>(9, 0));
    // A second wipe over empty tables logs nothing either.
    manager.deleteAllData();
    QCOMPARE(capture.lines(), QStringList());

    UserDefaultsKeys::isOfflineMode.remove();
    // After the preference is removed the gate is open again, and the query finds no posts and a
    // total of 0.
    const PostPage page =
        queryPosts(std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt, std::nullopt);
    QCOMPARE(page.ids, QStringList());
    QCOMPARE(page.total, 0);
}

// Helper::date reads only the full form with milliseconds and a zone, either Z or an offset with
// or without a colon, and converts it to UTC: 15:50:30.250 at +05:30 is 10:20:30.250 UTC. Any
// other text, including an impossible day, gives the current time and logs a different line.
void ContentStoreTest::serviceTimeStamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the current time
    const QDateTime utc(QDate(2024, 3, 1), QTime(10, 20, 30, 250), Qt::UTC);
    QTest::newRow("UTC") << "2024-03-01T10:20:30.250Z" << utc;
    QTest::newRow("offset without colon") << "2024-03-01T15:50:30.250+0530" << utc;
    QTest::newRow("offset with colon") << "2024-03-01T05:20:30.250-05:00" << utc;
    QTest::newRow("no milliseconds") << "2024-03-01T10:20:30Z" << QDateTime();
    QTest::newRow("no zone") << "2024-03-01T10:20:30.250" << QDateTime();
    QTest::newRow("not a date") << "yesterday" << QDateTime();
    QTest::newRow("impossible day") << "2024-02-31T10:20:30.250Z" << QDateTime();
}

void ContentStoreTest::serviceTimeStamps()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    platform::Console::Capture capture;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime read = Helper::date(text);
    if (expected.isValid()) {
        QCOMPARE(read, expected);
        QCOMPARE(capture.lines(), QStringList{"Actualy Date is created::"});
    } else {
        // Reading the clock before and after the call is how the current-time fallback is checked.
        QVERIFY(read >= before && read <= QDateTime::currentDateTimeUtc());
        QCOMPARE(capture.lines(), QStringList{"No Date is created::"});
    }
}

void ContentStoreTest::postWithoutTimeSortsAsSavedNow()
{
    CoreDataManager::shared().savePosts(fixturePosts());
    // p0 has no created_at and sorts as if created when it was saved, so it is newer than every
    // fixture post, and desc with limit 1 returns it.
    CoreDataManager::shared().savePosts({fromJson<Post>(R"({"_id": "p0", "title": "Undated"})")});
    const PostPage page = queryPosts(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("desc"),
                                     std::optional<int>(1), std::nullopt);
    QCOMPARE(page.ids, QStringList{"p0"});
}

void ContentStoreTest::wipeGoesOnAfterAFailingEntity()
{
    // A separate store named WipeFailure keeps the trigger and its default rows away from the
    // shared store.
    platform::ObjectStore store(QStringLiteral("WipeFailure"));
    StoreContext& context = store.viewContext();
    // One default row per entity, so every table has something for the wipe to delete.
    for (const platform::EntityInfo* entity : platform::allEntities())
        QVERIFY(context.database()
                    .exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(entity->name))
                    .isActive());
    QVERIFY(context.database()
                .exec(QStringLiteral("CREATE TRIGGER keepPages BEFORE DELETE ON CDPage "
                                     "BEGIN SELECT RAISE(ABORT, 'pages are locked'); END"))
                .isActive());

    platform::Console::Capture capture;
    CoreDataManager::shared().deleteAllData(context);
    // Exactly one line is logged, for CDPage alone; the other entities delete without complaint.
    QCOMPARE(capture.lines().size(), 1);
    QVERIFY2(capture.lines().first().startsWith(
                 QStringLiteral("Could not delete CDPage records: pages are locked")),
             qPrintable(capture.text()));
    // The lone 1 is CDPage's row, sixth in allEntities() order; every other entity was still
    // emptied after CDPage failed.
    QCOMPARE(entityCounts(context), (QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

ZEPH_TEST_MAIN(ContentStoreTest)
#include "tst_ContentStore.moc"
