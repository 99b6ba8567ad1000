/*
 * Keeps an offline copy of posts and attributes in the local store, always through the view
 * context of CoreDataStack's container. Saves, reads and queued blocks first check the offline
 * gate and do nothing, or return empty, when it is shut; deleteAllData does not check it. Saves go
 * through inOneCommit, which wraps a PostStoreWriter in one batch and prints the writer's lines
 * once the batch commits. Post reads build a query with offlinePostQuery and hand the page to the
 * completion on the main queue.
 */
#include "App/Content/CoreDataManager.h"

#include "App/Content/CoreDataStack.h"
#include "App/Content/OfflinePostQuery.h"
#include "App/Content/PostStoreWriter.h"
#include "App/Content/SharedData.h"
#include "App/ScreenBase/OfflineMode.h"

namespace app {

CoreDataManager& CoreDataManager::shared()
{
    // Function-local static: created on first use, with initialisation made thread-safe by the
    // language.
    static CoreDataManager manager;
    return manager;
}

bool CoreDataManager::isOfflineGateOpen() const
{
    // Both conditions must hold: the feature enabled and the user's offline switch on.
    return isOfflineModeEnabled() && SharedData::shared().isOfflineModeOn();
}

platform::StoreContext& CoreDataManager::viewContext()
{
    return CoreDataStack::shared().container().viewContext();
}

platform::StoreStatus CoreDataManager::finish(platform::StoreContext& context,
                                              const platform::StoreStatus& status)
{
    // A failed input status skips the commit. Either a failed input or a failed commit is rolled
    // back and returned; an ok input returns the commit's result.
    const platform::StoreStatus committed = status.ok() ? context.commit() : status;
    if (!committed.ok())
        context.rollback();
    return committed;
}

void CoreDataManager::deleteAllData()
{
    deleteAllData(viewContext());
}

void CoreDataManager::deleteAllData(platform::StoreContext& context)
{
    // A failure on one entity is printed and the loop goes on, so some entities may be emptied
    // while others are not.
    for (const platform::EntityInfo* entity : platform::allEntities()) {
        const platform::StoreStatus status = context.deleteAll(*entity);
        if (!status.ok())
            platform::Console::print(
                QStringLiteral("Could not delete %1 records: %2").arg(entity->name, status.error));
    }
}

void CoreDataManager::performOnViewContext(std::function<void(platform::StoreContext&)> block)
{
    // With the gate shut the block is dropped, not queued for later.
    if (!isOfflineGateOpen())
        return;
    // The context is looked up when the block runs on the main queue, not when it is queued.
    platform::MainQueue::async([block = std::move(block)] { block(viewContext()); });
}

void CoreDataManager::inOneCommit(const QString& failurePrefix,
                                  const std::function<void(PostStoreWriter&)>& write)
{
    platform::StoreContext& context = viewContext();
    // Each record is a savepoint of its own inside the batch, so a failed one is undone alone
    // while the batch reaches the disk in one commit instead of one per record.
    const bool batched = context.begin().ok();
    PostStoreWriter writer(context);
    write(writer);
    // Lines are taken before the commit so that a failed batch can drop them unprinted.
    const QStringList saved = writer.takeSavedLines();
    if (batched) {
        const platform::StoreStatus committed = context.commit();
        if (!committed.ok()) {
            // The whole batch is undone and only the prefixed commit error is printed.
            context.rollback();
            platform::Console::print(failurePrefix + committed.error);
            return;
        }
    }
    for (const QString& line : saved)
        platform::Console::print(line);
}

void CoreDataManager::saveAttributes(const QList<Attribute>& attributes)
{
    // An empty list returns before any batch is opened.
    if (!isOfflineGateOpen() || attributes.isEmpty())
        return;
    inOneCommit(QStringLiteral("Failed to save attribute: "), [&attributes](PostStoreWriter& writer) {
        for (const Attribute& attribute : attributes)
            writer.saveAttribute(attribute);
    });
}

void CoreDataManager::savePosts(const QList<Post>& posts)
{
    if (!isOfflineGateOpen() || posts.isEmpty())
        return;
    inOneCommit(QStringLiteral("Failed to save post: "), [&posts](PostStoreWriter& writer) {
        for (const Post& post : posts)
            writer.savePost(post);
    });
}

QList<StoredAttribute> CoreDataManager::fetchAttributes()
{
    if (!isOfflineGateOpen())
        return {};
    platform::StoreContext& context = viewContext();
    const platform::StoreResult<QList<platform::CDAttributes>> rows = context.fetch<platform::CDAttributes>();
    if (!rows.ok()) {
        platform::Console::print(QStringLiteral("Failed to fetch attributes: ") + rows.error);
        return {};
    }
    QList<StoredAttribute> attributes;
    // One extra fetch per attribute row matches values whose attribute is this row. Any failing
    // fetch discards everything gathered so far.
    for (const platform::CDAttributes& row : rows.value) {
        const platform::StoreResult<QList<platform::CDAttributesValue>> values =
            context.fetch<platform::CDAttributesValue>(
                platform::FetchRequest::matching(QStringLiteral("attribute"), row.objectId));
        if (!values.ok()) {
            platform::Console::print(QStringLiteral("Failed to fetch attributes: ") + values.error);
            return {};
        }
        for (const platform::CDAttributesValue& value : values.value)
            platform::Console::print(value.label.isEmpty() ? QStringLiteral("No Name") : value.label);
        attributes.append({row, values.value});
    }
    return attributes;
}

namespace {

// total comes from a separate count over the same query, not from posts.size().
struct PostPage {
    QList<Post> posts;
    int total = 0;
};

PostPage readPostPage(platform::StoreContext& context, const platform::PostQuery& query)
{
    const platform::StoreResult<QList<platform::CDPost>> rows = context.fetchPosts(query);
    platform::StoreResult<int> total;
    // The status starts from the row fetch; the count runs only if the fetch succeeded. Either
    // failure yields an empty page with total 0.
    platform::StoreStatus status = rows;
    if (status.ok()) {
        total = context.countPosts(query);
        status = total;
    }
    if (!status.ok()) {
        platform::Console::print(QStringLiteral("Fetch/Count error: ") + status.error);
        return {};
    }
    QList<QByteArray> json;
    for (const platform::CDPost& row : rows.value)
        json << row.jsonData;
    return {CoreDataManager::decodeRows<Post>(json), total.value};
}

} // namespace

void CoreDataManager::fetchPosts(const std::optional<Filters>& filters, const std::optional<QString>& search,
                                 const std::optional<QStringList>& postIDs, const QString& sort,
                                 std::optional<int> limit, std::optional<int> offset,
                                 PostsCompletion completion)
{
    if (!isOfflineGateOpen())
        return;
    const platform::PostQuery query = offlinePostQuery(filters, search, postIDs, sort, limit, offset);
    // Read at once on the main thread's connection: every save has committed by now, and opening a
    // connection (or a worker thread) for one page costs many times what the read itself does. The
    // completion still comes later, on the main queue.
    const PostPage page = readPostPage(viewContext(), query);
    // The page is copied into the callback, so it outlives this frame until the completion runs.
    platform::MainQueue::async(
        [completion = std::move(completion), page] { completion(page.posts, page.total); });
}

} // namespace app
