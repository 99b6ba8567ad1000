#pragma once

#include "Platform/Services/Translation/TranslationTypes.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A model archive is a JSON document {"language": code, "files": [{"name", "data" (base64)}]};
// the host lists its SHA-256 beside the others in a "SHA256SUMS" file ("<hex>  <file name>" lines).
namespace ModelArchive {

inline const QString fileExtension = QStringLiteral(".zmodel");

// The lower-case hex checksum the list gives for the file, or none.
std::optional<QByteArray> checksumFor(const QByteArray& sums, const QString& fileName);

// A plain file name: no folder part, no leading dot, nothing but letters, digits, '.', '_' and '-'.
bool isSafeEntryName(const QString& name);

// Checks the archive against the checksum before reading it, then unpacks it into a staging folder
// beside targetDir and moves that into place, so a failed install leaves no half model behind.
std::optional<TranslationError> install(const QByteArray& archive, const QByteArray& expectedSha256Hex,
                                        const QString& language, const QString& targetDir);

} // namespace ModelArchive
} // namespace platform
