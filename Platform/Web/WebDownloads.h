#pragma once

#include <QString>

namespace platform {

namespace WebDownloads {

// A file name from a page reduced to one plain name: no folders, no leading dots, never empty.
QString safeFileName(const QString& suggested);

// Where a download with this suggested name goes inside folder: always directly in it, and never
// over an existing file ("name (2).ext" and so on).
QString destinationFor(const QString& folder, const QString& suggested);

} // namespace WebDownloads
} // namespace platform
