#pragma once

#include "Platform/Core/MainQueue.h"
#include "Platform/Store/StoreContext.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

namespace platform {

// A store context with its own connection on a worker thread. Work runs there in the order
// given; each result is handed back on the main thread.
class BackgroundContext : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(BackgroundContext)
public:
    explicit BackgroundContext(const QString& filePath, QObject* parent = nullptr);
    // Waits for work already given, then closes the connection.
    ~BackgroundContext() override;

    // `work` runs on the worker thread; `done` runs later on the main thread with its result,
    // unless `receiver` is gone by then.
    template <typename R>
    void perform(QObject* receiver, std::function<R(StoreContext&)> work, std::function<void(R)> done)
    {
        QPointer<QObject> guard(receiver);
        enqueue([guard, work = std::move(work), done = std::move(done)](StoreContext& context) {
            R result = work(context);
            MainQueue::async([guard, done, result = std::move(result)] {
                if (guard) {
                    done(result);
                }
            });
        });
    }

private:
    void enqueue(std::function<void(StoreContext&)> job);

    QString m_filePath;
    QThread m_thread;
    QObject* m_worker = nullptr;             // lives on m_thread
    std::unique_ptr<StoreContext> m_context; // made and used on m_thread only
};

} // namespace platform
