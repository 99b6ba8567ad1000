#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Work scheduled on the main thread's event loop. Work tied to a context object is dropped when
// that object is destroyed before it runs.
namespace MainQueue {

void async(QObject* context, std::function<void()> work);
void after(int milliseconds, QObject* context, std::function<void()> work);

// Work that belongs to no object (runs as long as the application does).
void async(std::function<void()> work);
void after(int milliseconds, std::function<void()> work);

bool isMainThread();

} // namespace MainQueue
} // namespace platform
