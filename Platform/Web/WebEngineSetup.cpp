#include "Platform/Web/WebEngineSetup.h"

#include <QList>
#include <unistd.h>

namespace platform {

QByteArray webEngineFlags(const QByteArray& existing, bool runningAsRoot) {
    QList<QByteArray> kept;
    bool hasNoSandbox = false;
    for (const QByteArray& flag : existing.simplified().split(' ')) {
        if (flag.isEmpty() || flag.startsWith("--remote-debugging")) {
            continue;
        }
        hasNoSandbox = hasNoSandbox || flag == "--no-sandbox";
        kept.append(flag);
    }
    if (runningAsRoot && !hasNoSandbox) {
        kept.append("--no-sandbox");
    }
    return kept.join(' ');
}

void prepareWebEngine() {
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            webEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0));
}

} // namespace platform
