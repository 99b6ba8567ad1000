/*
 * Turns page-suggested download names into one bare file name and picks a free path for it in a
 * folder.
 */
#include "Platform/Web/WebDownloads.h"

#include <QDir>
#include <QFileInfo>

namespace platform::WebDownloads {

QString safeFileName(const QString& suggested)
{
    QString name = suggested;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "C:\temp\..report.pdf" becomes "C:/temp/..report.pdf", keeps only "..report.pdf",
    // and the loop below leaves "report.pdf".
    name = name.section(QLatin1Char('/'), -1);
    name.remove(QChar(0));
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' '))) {
        name.remove(0, 1);
    }
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("download") : name;
}

QString destinationFor(const QString& folder, const QString& suggested)
{
    const QDir dir(folder);
    const QString name = safeFileName(suggested);
    QString candidate = dir.filePath(name);
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Example: if "a.tar.gz" exists, the next try is "a.tar (2).gz", then "(3)"; a name without
    // suffix becomes "README (2)".
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    }
    return candidate;
}

} // namespace platform::WebDownloads
