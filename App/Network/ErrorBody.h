#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

namespace app {

// What an error body says: the server's message, nothing usable, or JSON that is not an object.
namespace ErrorBody {

struct NoMessage {};
struct NotAnObject {};
using Outcome = std::variant<QString, NoMessage, NotAnObject>;

// First "errors"[0]."message", then "error", then "message"; a key of another type counts as absent.
Outcome errorMessage(const QByteArray& body);

// A coupon refusal sent with status 200.
bool isCouponRefusal(const QByteArray& body);

} // namespace ErrorBody
} // namespace app
