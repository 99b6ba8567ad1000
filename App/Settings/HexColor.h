#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace app {

// A colour from "#RRGGBB" or "#RGB" (trimmed, any case, "#" optional). Absent gives black, any
// other length grey; both stay opaque, the given alpha applies to parsed colours only.
QColor hexStringToUIColor(const std::optional<QString>& hex);
QColor hexStringToUIColor(const std::optional<QString>& hex, double alpha);

} // namespace app
