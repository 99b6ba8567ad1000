/*
 * Exercises the object store end to end: text folding, creating the file and logging its location,
 * per-entity round trips, relation links, deletes, nested transactions, generic and post queries,
 * recovery from unreadable or newer-schema files, migration from schema version 1, and background
 * fetches delivered on the main thread. initTestCase builds one shared fixture store of five posts
 * (p0 to p4) with categories, tags, attributes and content blocks. The postQuery rows and several
 * other tests depend on exactly that data and its insertion order. Tests that write open their own
 * named store, so the fixture keeps its five posts.
 */
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Store/ObjectStore.h"
#include "Platform/Store/StoreSchema.h"
#include "Platform/Store/TextFolding.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QThread>

using namespace platform;

// PostQuery is a QTest data column in postQuery_data, and QFETCH needs it registered as a
// metatype.
Q_DECLARE_METATYPE(platform::PostQuery)

namespace {

// An id and display text for any entity that stored() finds or creates by id.
struct Named {
    QString id;
    QString name;
};

// An attribute together with the values of it that a post carries.
struct AttributeSpec {
    Named attribute;
    QList<Named> values;
};

// A plain description of a post and everything hanging off it, consumed by savePost; initTestCase
// fills it positionally, so the field order matters.
struct PostSpec {
    QString id;
    QString title;
    QString description;
    qint64 createdMs = 0;
    bool featured = false;
    QList<Named> categories;
    QList<Named> tags;
    QList<AttributeSpec> attributes;
    QList<QPair<QString, QString>> blocks; // kind, text
};

// Finds the row with this id or creates one, sets its display text, writes it back and returns the
// copy so callers can use its objectId. The requires-expression chooses at compile time: types
// with a label member get the text in label, all others in name.
template <typename T> T stored(StoreContext& context, const Named& named)
{
    StoreResult<T> row = context.findOrCreate<T>(named.id);
    if constexpr (requires { row.value.label; }) {
        row.value.label = named.name;
    } else {
        row.value.name = named.name;
    }
    context.update(row.value);
    return row.value;
}

// Inserts the post, one content holder for it, then one item plus one value per block, and finally
// links the categories, tags, attributes and attribute values, creating or reusing those rows by
// id through stored().
void savePost(StoreContext& context, const PostSpec& spec)
{
    CDPost post;
    post.id = spec.id;
    post.title = spec.title;
    post.descriptionText = spec.description;
    // createdMs is milliseconds since the epoch in UTC; the fixture uses small values such as 1000
    // and 3000 only to set relative order.
    post.createdAt = QDateTime::fromMSecsSinceEpoch(spec.createdMs, Qt::UTC);
    post.isFeatured = spec.featured;
    // Minimal JSON carrying the id; for "p1" this gives {"_id":"p1"}.
    post.jsonData = QByteArray("{\"_id\":\"") + spec.id.toUtf8() + "\"}";
    // The holder and every link below read post.objectId after this insert.
    QVERIFY(context.insert(post).ok());
    CDPostContent holder;
    holder.post = post.objectId;
    QVERIFY(context.insert(holder).ok());
    // Each block becomes an item of that kind holding one value with the text; the postQuery rows
    // show that the kind decides whether search covers it, since code blocks are not searched.
    for (const auto& [kind, text] : spec.blocks) {
        CDContentItem item;
        item.itemType = kind;
        item.postContent = holder.objectId;
        QVERIFY(context.insert(item).ok());
        CDContentValue value;
        value.value = text;
        value.contentItem = item.objectId;
        QVERIFY(context.insert(value).ok());
    }
    for (const Named& category : spec.categories) {
        QVERIFY(
            context
                .link(Relation::PostCategories, post.objectId, stored<CDCategory>(context, category).objectId)
                .ok());
    }
    for (const Named& tag : spec.tags) {
        QVERIFY(context.link(Relation::PostTags, post.objectId, stored<CDTag>(context, tag).objectId).ok());
    }
    // Inside this loop, spec names the AttributeSpec and hides the function parameter of the same
    // name.
    for (const AttributeSpec& spec : spec.attributes) {
        const CDAttributes attribute = stored<CDAttributes>(context, spec.attribute);
        QVERIFY(context.link(Relation::PostAttributes, post.objectId, attribute.objectId).ok());
        for (const Named& named : spec.values) {
            // Each value is pointed at its attribute and also linked straight to the post, which
            // is what the attribute filters and attribute-value search in postQuery match on.
            CDAttributesValue value = stored<CDAttributesValue>(context, named);
            value.attribute = attribute.objectId;
            QVERIFY(context.update(value).ok());
            QVERIFY(context.link(Relation::PostAttributesValue, post.objectId, value.objectId).ok());
        }
    }
}

// Keeps the fetch order, so tests compare sequences rather than sets.
QStringList idsOf(const QList<CDPost>& posts)
{
    QStringList ids;
    for (const CDPost& post : posts) {
        ids << post.id;
    }
    return ids;
}

// A query with only the search text set; sort, paging and filters keep their defaults.
PostQuery searching(const QString& text)
{
    PostQuery query;
    query.search = text;
    return query;
}

// Writes the bytes; the file is closed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns empty bytes when the file can't be opened, so a missing file compares equal to an empty
// one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists files in the data dir named "<name>.sqlite.unreadable-" plus any suffix; the suffix isn't
// predictable, so tests count and read the matches instead of naming them.
QStringList movedAsideFiles(const QString& name)
{
    return QDir(AppPaths::dataDir()).entryList({name + QStringLiteral(".sqlite.unreadable-*")}, QDir::Files);
}

} // namespace

// QTest runs initTestCase before the other slots, so the fixture exists for every test that uses
// it.
class ObjectStoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void foldingIgnoresCaseAndMarks_data();
    void foldingIgnoresCaseAndMarks();
    void storeIsCreatedOnFirstUse();
    void everyEntityRoundTripsById();
    void linksHaveInversesAndSurviveOnlyTheirEnds();
    void replacingContentHolderRemovesItsBlocks();
    void batchDeleteEmptiesOneEntity();
    void innerTransactionUndoesOnlyItsOwnWrites();
    void genericFetchSearchesSortsAndPages();
    void genericFetchRejectsUnknownColumns();
    void postQuery_data();
    void postQuery();
    void unreadableStoreIsMovedAside_data();
    void unreadableStoreIsMovedAside();
    void secondDamagedStoreKeepsTheFirstMovedAside();
    void olderStoreIsMigrated();
    void backgroundFetchCompletesOnMainThread();
    void backgroundResultDroppedWhenReceiverGone();

private:
    // The shared store that postQuery, genericFetchRejectsUnknownColumns and the background tests
    // read; their expected counts assume it still holds exactly five posts.
    std::unique_ptr<ObjectStore> m_fixture;
};

void ObjectStoreTest::initTestCase()
{
    m_fixture = std::make_unique<ObjectStore>(QStringLiteral("Fixture"));
    StoreContext& context = m_fixture->viewContext();
    // Display names carry accents and capitals so the search rows can check folding; categories
    // are c1 and c2, tags t1 and t2, attributes a1 and a2.
    const Named news{"c1", "News"}, events{"c2", "Événements"}, cafe{"t1", "Café"}, sport{"t2", "Sport"};
    const Named colour{"a1", "Colour"}, size{"a2", "Size"};
    // One transaction wraps all five posts and is committed after p0.
    QVERIFY(context.begin().ok());
    // Inserted in this order, so p3 and p4 (same time) keep p3 first when sorting by time.
    savePost(context, {"p1",
                       "Élan vital",
                       "Morning notes",
                       1000,
                       false,
                       {news},
                       {cafe},
                       {{colour, {{"v1", "Rouge"}}}},
                       {{"paragraph", "Ordinary paragraph"}, {"code", "secretcode"}}});
    // p2 is featured and its title contains a literal "100%", the only post the "percent is
    // literal" row may match.
    savePost(context, {"p2",
                       "Discount 100% off",
                       "",
                       2000,
                       true,
                       {events},
                       {sport},
                       {{colour, {{"v2", "Bleu"}}}},
                       {{"heading", "Big news"}}});
    // p3 is featured, shares its time with p4, and has the only underscore in a title and the only
    // apostrophe in a description.
    savePost(context, {"p3",
                       "snake_case names",
                       "It's here",
                       3000,
                       true,
                       {news},
                       {},
                       {{size, {{"v3", "Large"}}}},
                       {{"title", "Überschrift"}}});
    // p4 has no links; its description holds "percent" for the combined search row.
    savePost(
        context,
        {"p4", "Plain", "percent sign absent", 3000, false, {}, {}, {}, {{"paragraph", "naïve résumé"}}});
    // p0 is the earliest post (500 ms) though inserted last, so it sorts first by time; "100
    // percent" lacks the % sign, so a literal "100%" search must skip it.
    savePost(context, {"p0", "Another", "100 percent", 500, false, {events}, {cafe}, {}, {}});
    QVERIFY(context.commit().ok());
}

// Expected folds: lower case, accents and other marks dropped, ß becoming "ss", Greek tonos
// removed, and the SQL wildcards % and _ and the quote kept unchanged.
void ObjectStoreTest::foldingIgnoresCaseAndMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("capitals and acute") << "ÉLAN Vital"
                                        << "elan vital";
    QTest::newRow("cedilla and umlaut") << "Çà Über"
                                        << "ca uber";
    // An e followed by a separate combining acute must fold like a precomposed é.
    QTest::newRow("decomposed input") << QString::fromUtf8("e\u0301te\u0301") << "ete";
    QTest::newRow("sharp s folds") << "Straße"
                                   << "strasse";
    QTest::newRow("greek capitals") << "ΆΛΦΑ"
                                    << "αλφα";
    QTest::newRow("wildcards untouched") << "100%_x'"
                                         << "100%_x'";
}

void ObjectStoreTest::foldingIgnoresCaseAndMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TextFolding::fold(text), folded);
}

// The file for a store name must not exist before first use; opening the store then creates it in
// the data dir, prints exactly one location line holding the file URL, and leaves the schema at
// the current version.
void ObjectStoreTest::storeIsCreatedOnFirstUse()
{
    const QString path = ObjectStore::filePathFor(QStringLiteral("ZephApp"));
    QVERIFY(!QFile::exists(path));
    // Collects the console lines written while it is alive.
    Console::Capture capture;
    ObjectStore store(QStringLiteral("ZephApp"));
    QVERIFY2(store.status().ok(), qPrintable(store.status().error));
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(AppPaths::dataDir()).absolutePath());
    QCOMPARE(capture.lines(),
             QStringList{"Core Data SQLite location: " + QUrl::fromLocalFile(path).toString()});
    QCOMPARE(StoreSchema::version(store.viewContext().database()).value, StoreSchema::currentVersion);
}

void ObjectStoreTest::everyEntityRoundTripsById()
{
    ObjectStore store(QStringLiteral("RoundTrip"));
    StoreContext& context = store.viewContext();

    CDPost post{0,
                "42",
                "Tïtle",
                "slug-42",
                "Desc",
                "{\"a\":1}",
                QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC),
                true};
    CDPage page{0, "7", "{\"page\":true}"};
    // A page with no JSON must come back with empty bytes.
    CDPage unencodable{0, "8", {}};
    CDTag tag{0, "t", "{}", "Tag name", "tag-slug"};
    CDTag noId{0, {}, "{}", "Nameless", {}};
    CDCategory category{0, "c", "{\"c\":2}", "Catégorie"};
    CDAttributes attribute{0, "a", "Colour"};
    QVERIFY(context.insert(post).ok());
    QVERIFY(context.insert(page).ok());
    QVERIFY(context.insert(unencodable).ok());
    QVERIFY(context.insert(tag).ok());
    QVERIFY(context.insert(noId).ok());
    QVERIFY(context.insert(category).ok());
    QVERIFY(context.insert(attribute).ok());
    // The value refers to attribute.objectId, which exists only after the attribute insert above.
    CDAttributesValue value{0, "v", "Red", attribute.objectId};
    QVERIFY(context.insert(value).ok());
    CDPostContent holder{0, post.objectId};
    QVERIFY(context.insert(holder).ok());
    // Two identical items under one holder must stay two rows with distinct objectIds.
    CDContentItem first{0, "paragraph", holder.objectId};
    CDContentItem twin{0, "paragraph", holder.objectId};
    QVERIFY(context.insert(first).ok());
    QVERIFY(context.insert(twin).ok());
    CDContentValue text{0, "Same text", first.objectId};
    QVERIFY(context.insert(text).ok());

    QCOMPARE(context.fetchById<CDPost>("42").value, QList<CDPost>{post});
    QCOMPARE(context.fetchById<CDPage>("7").value, QList<CDPage>{page});
    QCOMPARE(context.fetchById<CDPage>("8").value.value(0).jsonData, QByteArray());
    QCOMPARE(context.fetchById<CDTag>("t").value, QList<CDTag>{tag});
    // Saved without id: its identity is the empty text.
    QCOMPARE(context.fetchById<CDTag>("").value.value(0).name, QStringLiteral("Nameless"));
    QCOMPARE(context.fetchById<CDCategory>("c").value, QList<CDCategory>{category});
    QCOMPARE(context.fetchById<CDAttributes>("a").value, QList<CDAttributes>{attribute});
    QCOMPARE(context.fetchById<CDAttributesValue>("v").value, QList<CDAttributesValue>{value});
    // The entities without id are found by their owner and are distinct objects.
    QCOMPARE(context.fetch<CDPostContent>(FetchRequest::matching("post", post.objectId)).value,
             QList<CDPostContent>{holder});
    const QList<CDContentItem> items =
        context.fetch<CDContentItem>(FetchRequest::matching("postContent", holder.objectId)).value;
    QCOMPARE(items, (QList<CDContentItem>{first, twin}));
    QVERIFY(items.at(0).objectId != items.at(1).objectId);
    QCOMPARE(context.fetch<CDContentValue>(FetchRequest::matching("contentItem", first.objectId)).value,
             QList<CDContentValue>{text});
    QCOMPARE(context.fetch<CDAttributesValue>(FetchRequest::matching("attribute", attribute.objectId)).value,
             QList<CDAttributesValue>{value});

    post.title = "Changed";
    post.isFeatured = false;
    post.createdAt = {};
    // save updates the existing post with id "42" rather than adding one, as the count of 1 shows,
    // and a cleared createdAt must round-trip as null.
    QVERIFY(context.save(post).ok());
    QCOMPARE(context.fetchById<CDPost>("42").value, QList<CDPost>{post});
    QCOMPARE(context.count<CDPost>().value, 1);

    // findOrCreate returns the existing row for "t" and a new row for "new", leaving three tags:
    // "t", the one with empty id, and "new".
    const StoreResult<CDTag> found = context.findOrCreate<CDTag>("t");
    QCOMPARE(found.value.objectId, tag.objectId);
    const StoreResult<CDTag> created = context.findOrCreate<CDTag>("new");
    QVERIFY(created.value.objectId != 0);
    QCOMPARE(context.count<CDTag>().value, 3);
}

// Links form a set with an inverse view; deleting all rows of one end drops their links only, and
// unlinking removes links without touching either end.
void ObjectStoreTest::linksHaveInversesAndSurviveOnlyTheirEnds()
{
    ObjectStore store(QStringLiteral("Links"));
    StoreContext& context = store.viewContext();
    CDPost post{0, "p", {}, {}, {}, {}, {}, false};
    CDTag tag{0, "t", {}, "T", {}};
    CDCategory category{0, "c", {}, "C"};
    QVERIFY(context.insert(post).ok() && context.insert(tag).ok() && context.insert(category).ok());
    QVERIFY(context.link(Relation::PostTags, post.objectId, tag.objectId).ok());
    QVERIFY(context.link(Relation::PostTags, post.objectId, tag.objectId).ok()); // a set: no second link
    QVERIFY(context.link(Relation::PostCategories, post.objectId, category.objectId).ok());

    QCOMPARE(context.related(Relation::PostTags, post.objectId).value, QList<ObjectId>{tag.objectId});
    QCOMPARE(context.inverseRelated(Relation::PostTags, tag.objectId).value, QList<ObjectId>{post.objectId});

    // Deleting every tag removes the post's tag links but keeps the post and its category link.
    QVERIFY(context.deleteAll(CDTag::entity()).ok());
    QVERIFY(context.related(Relation::PostTags, post.objectId).value.isEmpty());
    QCOMPARE(context.related(Relation::PostCategories, post.objectId).value,
             QList<ObjectId>{category.objectId});
    QCOMPARE(context.count<CDPost>().value, 1);

    // unlinkAll clears the links in both directions while the category row itself stays.
    QVERIFY(context.unlinkAll(Relation::PostCategories, post.objectId).ok());
    QVERIFY(context.inverseRelated(Relation::PostCategories, category.objectId).value.isEmpty());
    QCOMPARE(context.count<CDCategory>().value, 1);
}

// deleteContentHolder removes the holder with its items and values but leaves the other post's,
// one of each, and search no longer finds the removed text.
void ObjectStoreTest::replacingContentHolderRemovesItsBlocks()
{
    ObjectStore store(QStringLiteral("Holders"));
    StoreContext& context = store.viewContext();
    savePost(context, {"p", "T", "", 1, false, {}, {}, {}, {{"paragraph", "old text"}}});
    savePost(context, {"q", "U", "", 2, false, {}, {}, {}, {{"paragraph", "other post"}}});
    const CDPost post = context.fetchById<CDPost>("p").value.value(0);
    const CDPostContent holder =
        context.fetch<CDPostContent>(FetchRequest::matching("post", post.objectId)).value.value(0);

    QVERIFY(context.deleteContentHolder(holder.objectId).ok());
    QCOMPARE(context.count<CDPostContent>().value, 1);
    QCOMPARE(context.count<CDContentItem>().value, 1);
    QCOMPARE(context.count<CDContentValue>().value, 1);
    QCOMPARE(idsOf(context.fetchPosts(searching("old text")).value), QStringList());
    QCOMPARE(idsOf(context.fetchPosts(searching("other post")).value), QStringList{"q"});
}

// Deleting all posts leaves the related rows in place and clears the holder's reference to the
// post; then every entity can be emptied in turn.
void ObjectStoreTest::batchDeleteEmptiesOneEntity()
{
    ObjectStore store(QStringLiteral("Batch"));
    StoreContext& context = store.viewContext();
    savePost(
        context,
        {"p", "T", "", 1, false, {{"c", "C"}}, {{"t", "T"}}, {{{"a", "A"}, {{"v", "V"}}}}, {{"title", "x"}}});
    QVERIFY(context.deleteAll(CDPost::entity()).ok());
    QCOMPARE(context.count<CDPost>().value, 0);
    QCOMPARE(context.countPosts({}).value, 0);
    // The other entities keep their rows; the holder just loses its post.
    QCOMPARE(context.count<CDTag>().value, 1);
    QCOMPARE(context.count<CDCategory>().value, 1);
    QCOMPARE(context.count<CDAttributesValue>().value, 1);
    // The holder remains with its post reference reset to 0.
    QCOMPARE(context.fetch<CDPostContent>().value.value(0).post, ObjectId(0));

    // Every entity in allEntities() must be deletable in whatever order it returns them.
    for (const EntityInfo* entity : allEntities()) {
        QVERIFY2(context.deleteAll(*entity).ok(), qPrintable(entity->name));
        QCOMPARE(context.count<CDPost>().value, 0);
    }
    QCOMPARE(context.count<CDTag>().value + context.count<CDContentItem>().value +
                 context.count<CDAttributes>().value + context.count<CDPostContent>().value,
             0);
}

// begin and commit nest: rolling back the inner level discards only the writes made since its
// begin, and only the outermost commit makes writes visible to another connection.
void ObjectStoreTest::innerTransactionUndoesOnlyItsOwnWrites()
{
    ObjectStore store(QStringLiteral("Nested"));
    StoreContext& context = store.viewContext();
    auto insertPage = [&context](const QString& id) {
        CDPage page{0, id, "{}"};
        return context.insert(page).ok();
    };
    QVERIFY(context.begin().ok());
    QVERIFY(insertPage("kept"));
    QVERIFY(context.begin().ok());
    QVERIFY(insertPage("undone"));
    // Undoes only "undone"; "kept" remains in the outer transaction.
    context.rollback();
    QVERIFY(context.begin().ok());
    QVERIFY(insertPage("also kept"));
    QVERIFY(context.commit().ok());
    // Closes the outer level; the next commit has no open transaction and fails.
    QVERIFY(context.commit().ok());
    QVERIFY(!context.commit().ok()); // nothing left to commit

    // Another connection sees exactly what the outer commit wrote.
    StoreContext other(store.filePath());
    // Two pages, "kept" and "also kept".
    QCOMPARE(other.count<CDPage>().value, 2);
    QVERIFY(other.fetchById<CDPage>("undone").value.isEmpty());

    // With one level open, rollback discards the whole batch, so the other connection still sees
    // two pages.
    QVERIFY(context.begin().ok());
    QVERIFY(insertPage("whole batch undone"));
    context.rollback();
    QCOMPARE(other.count<CDPage>().value, 2);
}

// Sorting by name is by character code, not folded: "50% off" comes before "500 off" because '%'
// sorts below '0', upper-case "Eclipse" comes before the lower-case names, and "Éclair" comes
// last.
void ObjectStoreTest::genericFetchSearchesSortsAndPages()
{
    ObjectStore store(QStringLiteral("Tags"));
    StoreContext& context = store.viewContext();
    for (const char* name : {"delta", "Éclair", "alpha", "Eclipse", "50% off", "500 off", "beta"}) {
        CDTag tag{0, QString::fromUtf8(name), {}, QString::fromUtf8(name), {}};
        QVERIFY(context.insert(tag).ok());
    }
    auto names = [&](const FetchRequest& request) {
        QStringList result;
        for (const CDTag& tag : context.fetch<CDTag>(request).value) {
            result << tag.name;
        }
        return result;
    };
    FetchRequest request;
    request.sortColumn = "name";
    QCOMPARE(names(request),
             (QStringList{"50% off", "500 off", "Eclipse", "alpha", "beta", "delta", "Éclair"}));
    // Offset 3 skips "50% off", "500 off" and "Eclipse", and limit 2 keeps "alpha" and "beta".
    request.limit = 2;
    request.offset = 3;
    QCOMPARE(names(request), (QStringList{"alpha", "beta"}));

    // The contains-search folds case and accents, so "ECL" matches both "Éclair" and "Eclipse";
    // the same request drives count, which gives 2.
    FetchRequest search;
    search.containsColumn = "name";
    search.containsText = "ECL";
    search.sortColumn = "name";
    search.ascending = false;
    QCOMPARE(names(search), (QStringList{"Éclair", "Eclipse"}));
    QCOMPARE(context.count<CDTag>(search).value, 2);
    // "0%" is matched literally: "50% off" contains it, while "500 off" would only match if % were
    // a wildcard.
    search.containsText = "0%";
    QCOMPARE(names(search), QStringList{"50% off"});
}

// Column names from a request are accepted only if known: a sort column with extra SQL, an unknown
// match column and a real but non-searchable column all fail, and the fixture still holds five
// posts afterwards.
void ObjectStoreTest::genericFetchRejectsUnknownColumns()
{
    StoreContext& context = m_fixture->viewContext();
    FetchRequest sorted;
    sorted.sortColumn = "name; DROP TABLE CDPost";
    QVERIFY(!context.fetch<CDTag>(sorted).ok());
    QVERIFY(!context.fetch<CDTag>(FetchRequest::matching("nope", 1)).ok());
    FetchRequest searched;
    searched.containsColumn = "slug"; // a column, but not a searchable one
    QVERIFY(!context.count<CDTag>(searched).ok());
    QCOMPARE(context.countPosts({}).value, 5);
}

// Each row gives a query, the expected ids in order, and the total that countPosts reports
// regardless of limit and offset.
void ObjectStoreTest::postQuery_data()
{
    QTest::addColumn<PostQuery>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("total");
    // Applies one change to a default query.
    auto with = [](auto change) {
        PostQuery query;
        change(query);
        return query;
    };

    // The default sort is by createdAt ascending: p0 (500), p1 (1000), p2 (2000), then p3 and p4
    // at 3000 in insertion order.
    QTest::newRow("all, oldest first") << PostQuery{} << QStringList{"p0", "p1", "p2", "p3", "p4"} << 5;
    QTest::newRow("newest first") << with([](PostQuery& q) { q.sort = PostSort::CreatedDescending; })
                                  << QStringList{"p4", "p3", "p2", "p1", "p0"} << 5;
    // Featured posts come first (p2, p3), then the rest by id (p0, p1, p4).
    QTest::newRow("featured, then by id") << with([](PostQuery& q) { q.sort = PostSort::Featured; })
                                          << QStringList{"p2", "p3", "p0", "p1", "p4"} << 5;
    // Offset 1 and limit 2 in time order give p1 and p2; the total stays 5.
    QTest::newRow("page") << with([](PostQuery& q) { q.limit = 2, q.offset = 1; }) << QStringList{"p1", "p2"}
                          << 5;
    QTest::newRow("offset only") << with([](PostQuery& q) { q.offset = 3; }) << QStringList{"p3", "p4"} << 5;
    // In featured order p2, p3, p0, p1, p4, offset 2 with limit 2 gives p0 and p1, so pages don't
    // repeat posts.
    QTest::newRow("featured pages do not overlap")
        << with([](PostQuery& q) { q.sort = PostSort::Featured, q.limit = 2, q.offset = 2; })
        << QStringList{"p0", "p1"} << 5;
    // c1 is "News", linked to p1 and p3.
    QTest::newRow("category") << with([](PostQuery& q) { q.categoryIds = QStringList{"c1"}; })
                              << QStringList{"p1", "p3"} << 2;
    QTest::newRow("any of two categories") << with([](PostQuery& q) {
        q.categoryIds = QStringList{"c1", "c2"};
    }) << QStringList{"p0", "p1", "p2", "p3"}
                                           << 4;
    // An explicitly empty category list matches nothing, while the default query matches all five.
    QTest::newRow("empty category list")
        << with([](PostQuery& q) { q.categoryIds = QStringList{}; }) << QStringList{} << 0;
    QTest::newRow("tag") << with([](PostQuery& q) { q.tagIds = QStringList{"t1"}; })
                         << QStringList{"p0", "p1"} << 2;
    QTest::newRow("attribute value") << with([](PostQuery& q) {
        q.attributeFilters = {{"a1", {"v2"}}};
    }) << QStringList{"p2"} << 1;
    // v3 belongs to attribute a2, so asking for it under a1 matches nothing.
    QTest::newRow("value of another attribute") << with([](PostQuery& q) {
        q.attributeFilters = {{"a1", {"v3"}}};
    }) << QStringList{} << 0;
    // Filters combine: a1 values v1 or v2 give p1 and p2, c1 gives p1 and p3, and only p1 is in
    // both.
    QTest::newRow("attribute and category") << with([](PostQuery& q) {
        q.attributeFilters = {{"a1", {"v1", "v2"}}}, q.categoryIds = QStringList{"c1"};
    }) << QStringList{"p1"} << 1;
    // The order of the requested ids doesn't matter, the result follows the default sort, and an
    // unknown id is ignored.
    QTest::newRow("post ids") << with([](PostQuery& q) {
        q.postIds = {"p3", "p1", "nope"};
    }) << QStringList{"p1", "p3"}
                              << 2;
    QTest::newRow("title, capitals without accent") << searching("ELAN") << QStringList{"p1"} << 1;
    QTest::newRow("description") << searching("morning") << QStringList{"p1"} << 1;
    QTest::newRow("title block") << searching("UBERSCHRIFT") << QStringList{"p3"} << 1;
    QTest::newRow("paragraph block") << searching("naive resume") << QStringList{"p4"} << 1;
    QTest::newRow("heading block") << searching("big news") << QStringList{"p2"} << 1;
    QTest::newRow("code block not searched") << searching("secretcode") << QStringList{} << 0;
    // Tag t1 "Café" is linked to p0 and p1.
    QTest::newRow("tag name") << searching("cafe") << QStringList{"p0", "p1"} << 2;
    QTest::newRow("category name") << searching("evenements") << QStringList{"p0", "p2"} << 2;
    QTest::newRow("attribute label") << searching("size") << QStringList{"p3"} << 1;
    QTest::newRow("attribute value label") << searching("rouge") << QStringList{"p1"} << 1;
    // Only p2 contains "100%"; p0's "100 percent" would match too if % were a wildcard.
    QTest::newRow("percent is literal") << searching("100%") << QStringList{"p2"} << 1;
    QTest::newRow("underscore is literal") << searching("_") << QStringList{"p3"} << 1;
    QTest::newRow("quote is literal") << searching("it's") << QStringList{"p3"} << 1;
    QTest::newRow("sql text is literal") << searching("' OR 1=1 --") << QStringList{} << 0;
    QTest::newRow("backslash is literal") << searching("\\") << QStringList{} << 0;
    // "percent" matches p0 and p4, the id filter keeps both, newest first puts p4 ahead, and limit
    // 1 leaves p4 while the total is 2.
    QTest::newRow("search, filter and page") << with([](PostQuery& q) {
        q.search = "percent", q.sort = PostSort::CreatedDescending, q.limit = 1, q.postIds = {"p0", "p4"};
    }) << QStringList{"p4"} << 2;
}

// Runs each row through both fetchPosts and countPosts on the fixture.
void ObjectStoreTest::postQuery()
{
    QFETCH(PostQuery, query);
    QFETCH(QStringList, ids);
    QFETCH(int, total);
    StoreContext& context = m_fixture->viewContext();
    const StoreResult<QList<CDPost>> posts = context.fetchPosts(query);
    QVERIFY2(posts.ok(), qPrintable(posts.error));
    QCOMPARE(idsOf(posts.value), ids);
    const StoreResult<int> count = context.countPosts(query);
    QVERIFY2(count.ok(), qPrintable(count.error));
    QCOMPARE(count.value, total);
}

// Two kinds of unreadable file: bytes that aren't a database, and a real database stamped with a
// newer schema version.
void ObjectStoreTest::unreadableStoreIsMovedAside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("newerSchema");
    QTest::newRow("damaged file") << "Damaged" << false;
    QTest::newRow("newer schema") << "Newer" << true;
}

// Opening an unreadable store moves the file aside, keeping its exact bytes under one unreadable-*
// name, prints an error line before the location line, leaves other files in the data dir alone,
// and starts a working empty store.
void ObjectStoreTest::unreadableStoreIsMovedAside()
{
    QFETCH(QString, name);
    QFETCH(bool, newerSchema);
    const QString path = ObjectStore::filePathFor(name);
    AppPaths::ensureDir(AppPaths::dataDir());
    const QString sibling = QDir(AppPaths::dataDir()).filePath(name + ".settings.json");
    writeFile(sibling, "{\"keep\":true}");
    if (newerSchema) {
        {
            StoreContext context(path);
            // Stamps the file with a schema version the test treats as newer than the store knows.
            QSqlQuery(context.database()).exec("PRAGMA user_version = 99");
        }
    } else {
        writeFile(path, QByteArray("this is not a database, just damaged bytes").repeated(100));
    }
    // Read before opening, so the moved-aside copy can be compared byte for byte.
    const QByteArray original = readFile(path);

    Console::Capture capture;
    ObjectStore store(name);
    QVERIFY2(store.status().ok(), qPrintable(store.status().error));
    QCOMPARE(capture.lines().size(), 2);
    QVERIFY(capture.lines().at(0).startsWith(Console::errorPrefix() + "The object store at " + path));
    QVERIFY(capture.lines().at(1).startsWith("Core Data SQLite location: "));

    const QStringList aside = movedAsideFiles(name);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readFile(QDir(AppPaths::dataDir()).filePath(aside.first())), original);
    QCOMPARE(readFile(sibling), QByteArray("{\"keep\":true}"));

    CDPage page{0, "1", "{}"};
    QVERIFY(store.viewContext().insert(page).ok());
    QCOMPARE(store.viewContext().fetchById<CDPage>("1").value.size(), 1);
}

// Two damaged files written in turn under the same name must both be kept aside under distinct
// names; their first bytes, 'a' and 'b', identify them.
void ObjectStoreTest::secondDamagedStoreKeepsTheFirstMovedAside()
{
    const QString path = ObjectStore::filePathFor("Twice");
    AppPaths::ensureDir(AppPaths::dataDir());
    for (const QByteArray& damage : {QByteArray(4096, 'a'), QByteArray(4096, 'b')}) {
        writeFile(path, damage);
        ObjectStore store("Twice");
        QVERIFY(store.status().ok());
    }
    QStringList contents;
    for (const QString& file : movedAsideFiles("Twice")) {
        contents << QString::fromLatin1(readFile(QDir(AppPaths::dataDir()).filePath(file)).left(1));
    }
    // Sorted so the check doesn't depend on directory listing order.
    contents.sort();
    QCOMPARE(contents, (QStringList{"a", "b"}));
}

// A file built at schema version 1 with raw SQL rows must be migrated in place without being moved
// aside, and the migrated rows must be found by folded search on the post title and the tag name.
void ObjectStoreTest::olderStoreIsMigrated()
{
    const QString path = ObjectStore::filePathFor("Older");
    AppPaths::ensureDir(AppPaths::dataDir());
    {
        StoreContext context(path);
        QVERIFY(StoreSchema::migrate(context.database(), 1).ok());
        QSqlQuery insert(context.database());
        QVERIFY(insert.exec(
            "INSERT INTO CDPost (pk, id, title, descriptionText) VALUES (1, 'old', 'Ancien Élan', '')"));
        QVERIFY(insert.exec("INSERT INTO CDTag (pk, id, name) VALUES (1, 't', 'Crème')"));
        QVERIFY(insert.exec("INSERT INTO CDPost_tags (post, tag) VALUES (1, 1)"));
        QCOMPARE(StoreSchema::version(context.database()).value, 1);
    }
    Console::Capture capture;
    ObjectStore store("Older");
    QVERIFY2(store.status().ok(), qPrintable(store.status().error));
    QCOMPARE(capture.lines().size(), 1); // only the location: nothing was moved aside
    QCOMPARE(StoreSchema::version(store.viewContext().database()).value, StoreSchema::currentVersion);
    QCOMPARE(idsOf(store.viewContext().fetchPosts(searching("elan")).value), QStringList{"old"});
    QCOMPARE(idsOf(store.viewContext().fetchPosts(searching("CREME")).value), QStringList{"old"});
}

// The work lambda runs on another thread against its own context, and the result lambda runs on
// the main thread for the receiver this, never before perform returns.
void ObjectStoreTest::backgroundFetchCompletesOnMainThread()
{
    std::unique_ptr<BackgroundContext> background = m_fixture->newBackgroundContext();
    QThread* workThread = nullptr;
    QStringList ids;
    bool doneOnMain = false;
    int calls = 0;
    PostQuery query = searching("cafe");
    background->perform<QStringList>(
        this,
        [&workThread, query](StoreContext& context) {
            workThread = QThread::currentThread();
            return idsOf(context.fetchPosts(query).value);
        },
        [&](QStringList result) {
            ids = result;
            doneOnMain = MainQueue::isMainThread();
            ++calls;
        });
    QCOMPARE(calls, 0); // never before perform returns
    // Spins the event loop until the queued delivery has run.
    QTRY_COMPARE(calls, 1);
    QVERIFY(doneOnMain);
    QVERIFY(workThread && workThread != QThread::currentThread());
    QCOMPARE(ids, (QStringList{"p0", "p1"}));
}

// When the receiver is destroyed before the queued delivery runs, the result callback must not be
// called.
void ObjectStoreTest::backgroundResultDroppedWhenReceiverGone()
{
    auto receiver = std::make_unique<QObject>();
    bool delivered = false;
    {
        std::unique_ptr<BackgroundContext> background = m_fixture->newBackgroundContext();
        background->perform<int>(
            receiver.get(), [](StoreContext& context) { return context.countPosts({}).value; },
            [&delivered](int) { delivered = true; });
    } // waits for the work; its delivery is queued on the main thread
    receiver.reset();
    bool marker = false;
    // Queued after the delivery, so once marker is set the delivery has had its turn on the main
    // thread.
    MainQueue::async([&marker] { marker = true; });
    QTRY_VERIFY(marker);
    QVERIFY(!delivered);
}

// Defines main for this test class; the moc include supplies the meta-object code for the Q_OBJECT
// class declared in this file.
ZEPH_TEST_MAIN(ObjectStoreTest)
#include "tst_ObjectStore.moc"
