/*
 * Runs store jobs on a dedicated thread through a worker object moved onto it. Queued calls run in
 * the order posted, and the first job creates the StoreContext so its connection opens on that
 * thread.
 */
#include "Platform/Store/BackgroundContext.h"

namespace platform {

BackgroundContext::BackgroundContext(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
    , m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("store-background"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

BackgroundContext::~BackgroundContext()
{
    // The connection must be closed on the thread that opened it.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_context.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The worker has no parent, so it is deleted by hand once its thread has stopped.
    delete m_worker;
}

void BackgroundContext::enqueue(std::function<void(StoreContext&)> job)
{
    QMetaObject::invokeMethod(
        m_worker,
        [this, job = std::move(job)] {
            if (!m_context) {
                m_context = std::make_unique<StoreContext>(m_filePath);
            }
            job(*m_context);
        },
        Qt::QueuedConnection);
}

} // namespace platform
