/*
 * Reconciles the stored bookmark list with the ids the server reports, then writes the result to
 * the app's in-memory list and to the typed defaults.
 */
#include "App/Network/ServerBookmarks.h"

#include "App/Content/ContentKeys.h"
#include "App/Launch/AppDelegate.h"

#include <QSet>

namespace app {

namespace {

PostBookMark synchronised(const QString& id)
{
    PostBookMark entry;
    entry.postId = id;
    entry.isBookMarked = true;
    entry.isSync = true;
    return entry;
}

} // namespace

QList<PostBookMark> mergedBookmarks(const std::optional<QList<PostBookMark>>& local,
                                    const QList<QString>& serverIds)
{
    // A set gives quick membership checks, while serverIds itself is still walked in order when
    // new ids are appended.
    const QSet<QString> server(serverIds.begin(), serverIds.end());
    QList<PostBookMark> result;
    QSet<QString> known;
    for (const PostBookMark& entry : local.value_or(QList<PostBookMark>())) {
        // Example: local [A synced, B unsynced] with server [C, A] keeps A and B and appends C,
        // giving [A, B, C].
        if (entry.isSync.value_or(false) && !server.contains(entry.postId.value_or(QString()))) {
            continue;
        }
        result.append(entry);
        // An entry without an id is kept, but it can never stop a server id from being appended.
        if (entry.postId) {
            known.insert(*entry.postId);
        }
    }
    for (const QString& id : serverIds) {
        // Checking known also drops repeats within serverIds, so [C, C] appends C only once.
        if (!known.contains(id)) {
            known.insert(id);
            result.append(synchronised(id));
        }
    }
    return result;
}

void mergeServerBookmarks(const QList<QString>& serverIds)
{
    AppDelegate& delegate = AppDelegate::shared();
    delegate.bookMarkArray = mergedBookmarks(delegate.bookMarkArray, serverIds);
    // The assignment above always stores a list, so it is the merged list that gets written.
    TypedDefaultsKeys::bookMarkedValue.write(*delegate.bookMarkArray);
}

} // namespace app
