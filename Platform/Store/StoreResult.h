#pragma once

#include <QSqlError>
#include <QString>

namespace platform {

// The outcome of a store operation: an empty error means success. The error text is what the
// callers print after their own prefix.
struct StoreStatus {
    QString error;
    bool ok() const { return error.isEmpty(); }

    static StoreStatus failure(const QSqlError& sqlError)
    {
        const QString text = sqlError.text().trimmed();
        return {text.isEmpty() ? QStringLiteral("unknown store error") : text};
    }
};

template <typename T> struct StoreResult : StoreStatus {
    T value{};
};

template <typename T> StoreResult<T> storeFailure(const StoreStatus& status)
{
    StoreResult<T> result;
    result.error = status.error;
    return result;
}

template <typename T> StoreResult<T> storeSuccess(T value)
{
    StoreResult<T> result;
    result.value = std::move(value);
    return result;
}

} // namespace platform
