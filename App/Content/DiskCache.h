#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>

namespace app {

// The file "DashBoard.json" in the documents folder: the body of the last server answer.
// Writes and removals share one serial queue, so the last answer always wins and a removal
// never races a write still in flight.
class DiskCache {
    Q_DISABLE_COPY(DiskCache)
public:
    DiskCache();

    // Made once per run; prints "Dashboard URL :- " and the URL when it is made.
    static QString dashboardFileURL();

    // Queues a write of the body (mode 0600, replaced atomically).
    static void writeDashboard(const QByteArray& body);
    // Waits for queued writes, then removes the file; a failure (a missing file, say) is only printed.
    void clearDashboardCache();
    // Blocks until every queued write has reached the disk.
    static void waitForWrites();

private:
    static QThreadPool& ioQueue();
};

} // namespace app
