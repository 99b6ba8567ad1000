/*
 * Builds the Chromium flag string WebEngine reads at startup and writes it back into the process
 * environment. prepareWebEngine reads the current QTWEBENGINE_CHROMIUM_FLAGS, passes it through
 * webEngineFlags and stores the result.
 */
#include "Platform/Web/WebEngineSetup.h"

#include <QList>
#include <unistd.h>

namespace platform {

QByteArray webEngineFlags(const QByteArray& existing, bool runningAsRoot)
{
    QList<QByteArray> kept;
    // simplified() trims the ends and collapses runs of whitespace, so the only empty token comes
    // from an empty input, and the isEmpty check drops it. The prefix test catches every
    // --remote-debugging-* switch. Example: "--a  --remote-debugging-port=1 --a" becomes "--a".
    for (const QByteArray& flag : existing.simplified().split(' ')) {
        if (!flag.isEmpty() && !flag.startsWith("--remote-debugging") && !kept.contains(flag)) {
            kept.append(flag);
        }
    }
    if (runningAsRoot && !kept.contains("--no-sandbox")) {
        kept.append("--no-sandbox");
    }
    return kept.join(' ');
}

void prepareWebEngine()
{
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    // geteuid tests the effective user, so a setuid-root process also counts as root.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            webEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0));
}

} // namespace platform
