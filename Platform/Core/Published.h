#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A value that tells its subscribers about every assignment, also when the new value equals the
// old one (view models rely on re-announcing an unchanged state). Subscribers are tied to a
// context object and forgotten once it is destroyed.
template <typename T> class Published {
public:
    using Subscriber = std::function<void(const T&)>;

    Published() = default;
    explicit Published(T initial)
        : m_value(std::move(initial))
    {
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& value() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }

    Published& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    void set(T value)
    {
        m_value = std::move(value);
        std::erase_if(m_subscribers, [](const Entry& e) { return e.context.isNull(); });
        const auto snapshot = m_subscribers;
        for (const Entry& entry : snapshot) {
            if (!entry.context.isNull()) {
                entry.subscriber(m_value);
            }
        }
    }

    // Like a published property's sink: the subscriber gets the current value at once, then every
    // later assignment.
    void sink(QObject* context, Subscriber subscriber)
    {
        subscriber(m_value);
        m_subscribers.push_back({context, std::move(subscriber)});
    }

    // Only later assignments, without the current value.
    void onAssign(QObject* context, Subscriber subscriber)
    {
        m_subscribers.push_back({context, std::move(subscriber)});
    }

private:
    struct Entry {
        QPointer<QObject> context;
        Subscriber subscriber;
    };
    T m_value{};
    std::vector<Entry> m_subscribers;
};

} // namespace platform
