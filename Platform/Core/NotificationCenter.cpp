/*
 * Delivers named notifications to handlers registered per context object, through one process-wide
 * instance. Observers sit in a vector in the order they were added, each with an increasing id.
 * post first picks the ids that match and then looks each one up again, so handlers may add or
 * remove observers while it runs. Each context gets one destroyed connection, kept in m_watched,
 * which drops its observers when the context dies. removeObserver drops that connection once the
 * context has no observers left.
 */
#include "Platform/Core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* context, const QString& name, Handler handler, QObject* object)
{
    Q_ASSERT(context);
    m_observers.push_back({m_nextId++, name, context, object, object != nullptr, std::move(handler)});
    // One destroyed connection per context, however many observers it registers.
    if (!m_watched.contains(context)) {
        m_watched.insert(context,
                         connect(context, &QObject::destroyed, this, [this, context] { forget(context); }));
    }
}

void NotificationCenter::removeObserver(QObject* context, const QString& name)
{
    // An empty name removes every observer of the context.
    std::erase_if(m_observers, [&](const Observer& o) {
        return o.context == context && (name.isEmpty() || o.name == name);
    });
    const bool stillObserving = std::any_of(m_observers.begin(), m_observers.end(),
                                            [&](const Observer& o) { return o.context == context; });
    if (!stillObserving) {
        // take on a context that was never watched gives a default connection, which disconnects
        // nothing.
        disconnect(m_watched.take(context));
    }
}

void NotificationCenter::forget(QObject* context)
{
    // The QPointer is already null here, so match on what remains: dead contexts.
    std::erase_if(m_observers, [](const Observer& o) { return o.context.isNull(); });
    m_watched.remove(context);
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    const Notification notification{name, object, userInfo};
    // Handlers may add or remove observers; deliver to the ones present at the time of posting.
    std::vector<quint64> ids;
    for (const Observer& o : m_observers) {
        if (o.name == name && (!o.filtersObject || o.object == object)) {
            ids.push_back(o.id);
        }
    }
    for (quint64 id : ids) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [id](const Observer& o) { return o.id == id; });
        // Skips observers that an earlier handler removed and observers whose context is gone.
        if (it == m_observers.end() || it->context.isNull()) {
            continue;
        }
        // Copied before the call because the handler may erase observers, which shifts the vector
        // and leaves the iterator dangling.
        Handler handler = it->handler;
        handler(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    // Entries whose context is already destroyed are not counted.
    return int(std::count_if(m_observers.begin(), m_observers.end(),
                             [&](const Observer& o) { return o.name == name && !o.context.isNull(); }));
}

} // namespace platform
