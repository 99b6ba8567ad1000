#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace platform {

struct Notification {
    QString name;
    QObject* object = nullptr;
    QVariantMap userInfo;
};

// Broadcasts named notifications on the main thread. An observer lives as long as its context
// object: once the context is destroyed its handlers are gone.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& shared();

    // Handlers run synchronously, in the order they were added. A handler added for an object
    // only hears notifications posted with that object.
    void addObserver(QObject* context, const QString& name, Handler handler, QObject* object = nullptr);
    void removeObserver(QObject* context, const QString& name = {});
    void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

    int observerCount(const QString& name) const;

private:
    struct Observer {
        quint64 id;
        QString name;
        QPointer<QObject> context;
        QPointer<QObject> object;
        bool filtersObject;
        Handler handler;
    };

    void forget(QObject* context);

    std::vector<Observer> m_observers;
    QHash<QObject*, QMetaObject::Connection> m_watched;
    quint64 m_nextId = 1;
};

} // namespace platform
