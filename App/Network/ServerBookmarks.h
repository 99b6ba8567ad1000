#pragma once

#include "App/Content/Post.h"

#include <QList>
#include <QString>
#include <optional>

namespace app {

// The local list after the server's bookmark ids are merged in: synchronised entries the server no
// longer lists go, local changes not yet sent stay, new server ids are appended once each.
QList<PostBookMark> mergedBookmarks(const std::optional<QList<PostBookMark>>& local,
                                    const QList<QString>& serverIds);

// Applies the merge to the app's in-memory list and stores it.
void mergeServerBookmarks(const QList<QString>& serverIds);

} // namespace app
