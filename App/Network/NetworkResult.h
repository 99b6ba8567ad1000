#pragma once

#include "App/Network/NetworkErrors.h"
#include "Platform/Net/HttpSession.h"

#include <functional>
#include <optional>
#include <variant>

namespace app {

// A decoded answer or why there is none.
template <class T> class NetworkResult {
public:
    NetworkResult(T value)
        : m_value(std::move(value))
    {
    }
    NetworkResult(NetworkErrors error)
        : m_value(std::move(error))
    {
    }

    bool isSuccess() const { return m_value.index() == 0; }
    const T& value() const { return std::get<0>(m_value); }
    const NetworkErrors& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, NetworkErrors> m_value;
};

// Called once, on the main thread; the request is present with a success only.
template <class T>
using RequestCompletion =
    std::function<void(const NetworkResult<T>&, const std::optional<platform::SentRequest>&)>;

} // namespace app
