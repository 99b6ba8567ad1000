#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// How one stored value is written to the defaults file. Each value carries its kind, so that a
// date, raw data, an integer or a double, and the items of lists and maps read back as they
// were written. A typed key's JSON is kept as it is, under the kind "json".
namespace DefaultsCodec {

// Nothing for a value of a kind the store does not keep (and for anything holding one).
std::optional<QJsonValue> encode(const QVariant& value);
// Nothing for a stored form that is not one `encode` writes.
std::optional<QVariant> decode(const QJsonValue& stored);

} // namespace DefaultsCodec
} // namespace platform
