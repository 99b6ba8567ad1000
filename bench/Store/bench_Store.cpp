/*
 * Benchmarks ObjectStore directly: saving 1,000 posts in one transaction or with a commit per
 * post, fetching one post of 10,000 by id, and a filtered, searched, sorted page with its count.
 * savePost writes a post as the app stores it. That means content rows, shared category, tag and
 * attribute rows found or created by id, and relation links cleared before relinking. Each save
 * benchmark opens a store under a new name every iteration. fetchOneById keeps the 10,000-post
 * store in m_large for filteredSearchedSortedPage, so the two must run in that order.
 */
#include "Platform/Core/AppPaths.h"
#include "Platform/Store/ObjectStore.h"
#include "bench/SampleText.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

template <typename T> ObjectId sharedRow(StoreContext& context, const QString& id, const QString& name)
{
    // Rows are found by id, so every post in category c3 links to, and renames, the same category
    // row.
    StoreResult<T> row = context.findOrCreate<T>(id);
    // Attribute rows carry a label where category and tag rows carry a name; the
    // requires-expression picks the field at compile time.
    if constexpr (requires { row.value.label; }) {
        row.value.label = name;
    } else {
        row.value.name = name;
    }
    context.update(row.value);
    return row.value.objectId;
}

// One post as the app stores it: the row, a content holder with six blocks, two categories,
// two tags, two attributes with a value each.
bool savePost(StoreContext& context, int n)
{
    StoreResult<CDPost> found = context.findOrCreate<CDPost>(QStringLiteral("post-%1").arg(n));
    // Returning false lets savePosts roll back this post's transaction.
    if (!found.ok()) {
        return false;
    }
    CDPost& post = found.value;
    post.title = benchtext::phrase(n, 3);
    post.slug = QStringLiteral("post-%1").arg(n);
    post.descriptionText = benchtext::phrase(n + 1, 12);
    post.jsonData = QByteArray(1500, 'x');
    post.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000000 + qint64(n) * 60000, Qt::UTC);
    post.isFeatured = n % 9 == 0;
    context.update(post);

    // The holder starts with id 0. Insert fills its objectId, which the content items then point
    // at, as each item's id in turn does for its value.
    CDPostContent holder{0, post.objectId};
    context.insert(holder);
    const QStringList kinds{"title", "paragraph", "heading", "paragraph", "code", "image"};
    for (int b = 0; b < kinds.size(); ++b) {
        CDContentItem item{0, kinds.at(b), holder.objectId};
        context.insert(item);
        CDContentValue value{0, benchtext::phrase(n + b, 20), item.objectId};
        context.insert(value);
    }
    // All links are cleared before relinking, so saving the same post again leaves two categories
    // and two tags, not four.
    context.unlinkAll(Relation::PostAttributes, post.objectId);
    context.unlinkAll(Relation::PostAttributesValue, post.objectId);
    context.unlinkAll(Relation::PostCategories, post.objectId);
    context.unlinkAll(Relation::PostTags, post.objectId);
    for (int k = 0; k < 2; ++k) {
        // The same category, tag and value arithmetic as the content benchmark, so the filtered
        // query matches the same posts.
        const int category = (n + k * 7) % 20;
        context.link(Relation::PostCategories, post.objectId,
                     sharedRow<CDCategory>(context, QStringLiteral("c%1").arg(category),
                                           benchtext::phrase(category, 1)));
        const int tag = (n * 3 + k) % 50;
        context.link(Relation::PostTags, post.objectId,
                     sharedRow<CDTag>(context, QStringLiteral("t%1").arg(tag), benchtext::phrase(tag, 2)));
        const ObjectId attribute =
            sharedRow<CDAttributes>(context, QStringLiteral("a%1").arg(k), benchtext::phrase(k, 1));
        context.link(Relation::PostAttributes, post.objectId, attribute);
        const int valueIndex = n % 5;
        StoreResult<CDAttributesValue> value =
            context.findOrCreate<CDAttributesValue>(QStringLiteral("a%1-v%2").arg(k).arg(valueIndex));
        value.value.label = benchtext::phrase(valueIndex, 1);
        // Each attribute value row points back to the attribute row it belongs to.
        value.value.attribute = attribute;
        context.update(value.value);
        context.link(Relation::PostAttributesValue, post.objectId, value.value.objectId);
    }
    return true;
}

// Each post in its own (possibly nested) transaction, so a failed one leaves the others.
void savePosts(StoreContext& context, int from, int count)
{
    for (int n = from; n < from + count; ++n) {
        context.begin();
        if (savePost(context, n)) {
            context.commit();
        } else {
            context.rollback();
        }
    }
}

} // namespace

class StoreBench : public QObject {
    Q_OBJECT
private slots:
    void saveThousandPosts();
    void saveThousandPostsCommittingEach();
    void fetchOneById();
    void filteredSearchedSortedPage();

private:
    std::unique_ptr<ObjectStore> largeStore();
    std::unique_ptr<ObjectStore> m_large;
};

std::unique_ptr<ObjectStore> StoreBench::largeStore()
{
    auto store = std::make_unique<ObjectStore>(QStringLiteral("Large"));
    // QBENCHMARK can run fetchOneById more than once while it settles its iteration count. Later
    // calls find 10,000 posts already stored and do not refill.
    if (store->viewContext().count<CDPost>().value < 10000) {
        // All 10,000 posts go into one transaction; savePost's result is not checked here.
        store->viewContext().begin();
        for (int n = 0; n < 10000; ++n) {
            savePost(store->viewContext(), n);
        }
        store->viewContext().commit();
    }
    return store;
}

void StoreBench::saveThousandPosts()
{
    int round = 0;
    // round gives each iteration its own store name: Save0, Save1 and so on.
    QBENCHMARK
    {
        ObjectStore store(QStringLiteral("Save%1").arg(round++));
        store.viewContext().begin();
        savePosts(store.viewContext(), 0, 1000);
        QVERIFY(store.viewContext().commit().ok());
        QCOMPARE(store.viewContext().count<CDPost>().value, 1000);
    }
}

void StoreBench::saveThousandPostsCommittingEach()
{
    int round = 0;
    QBENCHMARK
    {
        ObjectStore store(QStringLiteral("SaveEach%1").arg(round++));
        savePosts(store.viewContext(), 0, 1000);
        QCOMPARE(store.viewContext().count<CDPost>().value, 1000);
    }
}

void StoreBench::fetchOneById()
{
    m_large = largeStore();
    QCOMPARE(m_large->viewContext().count<CDPost>().value, 10000);
    QBENCHMARK
    {
        const auto found = m_large->viewContext().fetchById<CDPost>(QStringLiteral("post-4242"));
        QCOMPARE(found.value.size(), 1);
    }
}

void StoreBench::filteredSearchedSortedPage()
{
    PostQuery query;
    query.categoryIds = QStringList{"c3", "c11"};
    query.search = QStringLiteral("CREME");
    query.sort = PostSort::CreatedDescending;
    query.limit = 20;
    query.offset = 40;
    // Relies on m_large, which fetchOneById set; run alone, this test finds it empty.
    QBENCHMARK
    {
        const auto page = m_large->viewContext().fetchPosts(query);
        const auto total = m_large->viewContext().countPosts(query);
        QCOMPARE(page.value.size(), 20);
        QVERIFY(total.value > 60);
    }
}

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    // The temporary home is set before any store is created, so the store files go there and are
    // removed with it when main returns.
    qputenv(AppPaths::homeVariable, home.path().toUtf8());
    QCoreApplication app(argc, argv);
    StoreBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_Store.moc"
