#pragma once

#include "Platform/Store/BackgroundContext.h"
#include "Platform/Store/StoreContext.h"

#include <QObject>
#include <memory>

namespace platform {

// The on-device object store: one SQLite file in the app's data folder, opened (and created or
// migrated) by the constructor. The store only caches server content, so a file that does not
// open or cannot be migrated is moved aside and an empty store takes its place.
class ObjectStore : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ObjectStore)
public:
    // Opens "<name>.sqlite" in AppPaths::dataDir().
    explicit ObjectStore(const QString& name, QObject* parent = nullptr);
    ~ObjectStore() override;

    static QString filePathFor(const QString& name);

    QString filePath() const { return m_filePath; }
    // Empty when the store opened; else why even a fresh store could not be made.
    StoreStatus status() const { return m_status; }

    // The main-thread context.
    StoreContext& viewContext() { return *m_viewContext; }
    std::unique_ptr<BackgroundContext> newBackgroundContext() const;

    // Where an unreadable store file is moved: beside it, with a time stamp (and a counter when
    // that name is taken).
    static QString movedAsidePath(const QString& filePath, const QDateTime& when);

private:
    StoreStatus open();
    void moveAside(const QString& reason);

    QString m_filePath;
    std::unique_ptr<StoreContext> m_viewContext;
    StoreStatus m_status;
};

} // namespace platform
