/*
 * Runs work on the main thread's event loop through single-shot timers. schedule wraps the work,
 * hops to the application thread when needed and starts the timer there, checking the context at
 * both steps. The context overloads drop work whose object dies, while the other overloads tie the
 * timer to the application object.
 */
#include "Platform/Core/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace platform::MainQueue {

namespace {

QObject* application()
{
    return QCoreApplication::instance();
}

void schedule(int milliseconds, QObject* context, std::function<void()> work, bool needsContext)
{
    QObject* app = application();
    // Before a QCoreApplication exists, or after it is gone, the work is dropped without running.
    if (!app) {
        return;
    }
    QPointer<QObject> guard(context);
    auto run = [guard, needsContext, work = std::move(work)] {
        // A context overload given a null context drops the work, since the guard is null from the
        // start.
        if (needsContext && guard.isNull()) {
            return;
        }
        work();
    };
    // Timers must be started on the main thread; hop there first when called from elsewhere.
    auto start = [milliseconds, guard, needsContext, app, run = std::move(run)]() mutable {
        if (needsContext && guard.isNull()) {
            return;
        }
        // With the context as the timer's context object, Qt also skips the call if the context
        // dies while the timer waits.
        QTimer::singleShot(milliseconds, needsContext ? guard.data() : app, std::move(run));
    };
    if (QThread::currentThread() == app->thread()) {
        start();
    } else {
        QMetaObject::invokeMethod(app, std::move(start), Qt::QueuedConnection);
    }
}

} // namespace

void async(QObject* context, std::function<void()> work)
{
    schedule(0, context, std::move(work), true);
}

void after(int milliseconds, QObject* context, std::function<void()> work)
{
    schedule(milliseconds, context, std::move(work), true);
}

void async(std::function<void()> work)
{
    schedule(0, nullptr, std::move(work), false);
}

void after(int milliseconds, std::function<void()> work)
{
    schedule(milliseconds, nullptr, std::move(work), false);
}

bool isMainThread()
{
    QObject* app = application();
    return app && QThread::currentThread() == app->thread();
}

} // namespace platform::MainQueue
