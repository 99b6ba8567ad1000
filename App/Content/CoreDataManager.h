#pragma once

#include "App/Content/ManagedObjectConvertible.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Store/StoreContext.h"

#include <QMap>
#include <functional>
#include <optional>

namespace app {

class PostStoreWriter;

// "key CONTAINS[cd] text": the entity's searchable column holds the text anywhere, case and
// diacritics ignored, wildcards taken literally.
struct ContainsPredicate {
    QString key;
    QString text;
};

struct SortDescriptor {
    QString key;
    bool ascending = true;
};

// One stored attribute with the values that belong to it.
struct StoredAttribute {
    platform::CDAttributes attribute;
    QList<platform::CDAttributesValue> values;
};

// The app's routines over the offline content store. Every routine except the wipe and the
// encoding first passes the offline gate: the configuration enables offline mode and the user's
// preference is on. A closed gate does nothing at all: no write, no line, no completion.
// Failures are console lines only (a fixed prefix and the store's error).
class CoreDataManager {
    Q_DISABLE_COPY(CoreDataManager)
public:
    static CoreDataManager& shared();

    template <class T> using Completion = std::function<void(QList<ModelOf<T>>)>;
    using PostsCompletion = std::function<void(QList<Post>, int)>;
    using Filters = QMap<QString, QStringList>;

    bool isOfflineGateOpen() const;

    // Empties every entity, whether or not offline reading is on. A failure on one entity is
    // printed and the others are still emptied.
    void deleteAllData();
    void deleteAllData(platform::StoreContext& context);

    // The record's JSON; records always encode, so the result is never empty.
    template <class M> static QByteArray encodeObject(const M& record)
    {
        return QJsonDocument(record::toJson(record)).toJson(QJsonDocument::Compact);
    }

    // Runs the block later on the main thread with the view context.
    void performOnViewContext(std::function<void(platform::StoreContext&)> block);

    // Inserts one new row per record (no lookup by id) and commits once.
    template <class T> void saveObjects(const QList<ModelOf<T>>& records, platform::StoreContext& context)
    {
        platform::StoreStatus status = context.begin();
        for (qsizetype i = 0; status.ok() && i < records.size(); ++i) {
            T row;
            ManagedObjectConvertible<T>::fill(row, records.at(i));
            status = context.insert(row);
        }
        status = finish(context, status);
        if (!status.ok())
            platform::Console::print(QStringLiteral("Error saving multiple objects: ") + status.error);
    }

    // Every row, or one window of them when both a limit and an offset are given.
    template <class T>
    void fetchObjects(std::optional<int> limit, std::optional<int> offset, Completion<T> completion)
    {
        if (!isOfflineGateOpen())
            return;
        platform::FetchRequest request;
        if (limit && offset) {
            request.limit = limit;
            request.offset = offset;
        }
        deliver<T>(viewContext().fetch<T>(request), QStringLiteral("Error fetching all objects: "),
                   std::move(completion));
    }

    template <class T>
    void fetchObjects(const std::optional<ContainsPredicate>& predicate,
                      const std::optional<SortDescriptor>& sort, std::optional<int> limit,
                      std::optional<int> offset, Completion<T> completion)
    {
        if (!isOfflineGateOpen())
            return;
        platform::FetchRequest request;
        if (predicate) {
            request.containsColumn = predicate->key;
            request.containsText = predicate->text;
        }
        if (sort) {
            request.sortColumn = sort->key;
            request.ascending = sort->ascending;
        }
        if (limit && offset) {
            request.limit = limit;
            request.offset = offset;
        }
        deliver<T>(viewContext().fetch<T>(request), QStringLiteral("Error fetching objects: "),
                   std::move(completion));
    }

    template <class T> void fetchObjects(const QString& byID, Completion<T> completion)
    {
        if (!isOfflineGateOpen())
            return;
        deliver<T>(viewContext().fetchById<T>(byID), QStringLiteral("Error fetching object by ID: "),
                   std::move(completion));
    }

    // Removes every row of one entity; the rows of the others stay.
    template <class T> void deleteAllObjects()
    {
        if (!isOfflineGateOpen())
            return;
        const platform::StoreStatus status = viewContext().deleteAll(T::entity());
        if (!status.ok())
            platform::Console::print(QStringLiteral("Error deleting all objects: ") + status.error);
    }

    // Schedules the update (or insertion) of the row found by `id` on the main thread.
    template <class T> void saveOrUpdateObject(const ModelOf<T>& record, const QString& id)
    {
        if (!isOfflineGateOpen())
            return;
        platform::MainQueue::async([this, record, id] { saveOrUpdateObject<T>(record, id, viewContext()); });
    }

    // Updates the first row with this id, or inserts one; further rows with the id stay as they are.
    template <class T>
    void saveOrUpdateObject(const ModelOf<T>& record, const QString& id, platform::StoreContext& context)
    {
        const platform::StoreResult<QList<T>> found = context.fetchById<T>(id);
        platform::StoreStatus status = found;
        if (status.ok()) {
            T row = found.value.isEmpty() ? T() : found.value.first();
            ManagedObjectConvertible<T>::fill(row, record);
            status = context.save(row);
        }
        if (!status.ok())
            platform::Console::print(QStringLiteral("Error saving or updating object by ID: ") +
                                     status.error);
    }

    // Stores each attribute with its values; each attribute stands or fails on its own.
    void saveAttributes(const QList<Attribute>& attributes);
    // Stores or updates each post with its blocks, attributes, categories and tags; each post is
    // kept or undone on its own. A post without an id is not stored (it could never be found again).
    void savePosts(const QList<Post>& posts);
    QList<StoredAttribute> fetchAttributes();
    // One page of the stored posts that match, and the total that match without the paging.
    // Reads at once; the completion comes later, on the main thread.
    void fetchPosts(const std::optional<Filters>& filters, const std::optional<QString>& search,
                    const std::optional<QStringList>& postIDs, const QString& sort, std::optional<int> limit,
                    std::optional<int> offset, PostsCompletion completion);

    // The records of rows that hold JSON; a row that does not decode is printed and skipped.
    template <class M> static QList<M> decodeRows(const QList<QByteArray>& rows)
    {
        QList<M> records;
        for (const QByteArray& json : rows) {
            if (json.isEmpty())
                continue;
            record::DecodeError error;
            if (std::optional<M> decoded = record::fromJsonBytes<M>(json, &error))
                records << std::move(*decoded);
            else
                platform::Console::print(QStringLiteral("Failed to decode object: ") + error.text());
        }
        return records;
    }

private:
    CoreDataManager() = default;

    static platform::StoreContext& viewContext();
    void inOneCommit(const QString& failurePrefix, const std::function<void(PostStoreWriter&)>& write);
    // Commits after a good batch, undoes a failed one; the batch's status (or the commit's).
    static platform::StoreStatus finish(platform::StoreContext& context, const platform::StoreStatus& status);

    template <class T>
    static void deliver(const platform::StoreResult<QList<T>>& fetched, const QString& failurePrefix,
                        Completion<T> completion)
    {
        QList<ModelOf<T>> records;
        if (fetched.ok()) {
            QList<QByteArray> rows;
            for (const T& row : fetched.value)
                rows << row.jsonData;
            records = decodeRows<ModelOf<T>>(rows);
        } else {
            platform::Console::print(failurePrefix + fetched.error);
        }
        platform::MainQueue::async([completion = std::move(completion), records] { completion(records); });
    }
};

} // namespace app
