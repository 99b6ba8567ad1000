#pragma once

#include "App/Settings/Record.h"

namespace app::record {

// Records whose fields must all be present: the first absent one (in key order) fails the value.
template <class R> bool requireFields(const R& record, DecodeError& error)
{
    return std::apply(
        [&](const auto&... field) {
            return ([&](const auto& f) {
                if (record.*(f.member))
                    return true;
                error.path = QString(f.key);
                error.message = QStringLiteral("required value missing");
                return false;
            }(field) &&
                    ...);
        },
        R::fields());
}

} // namespace app::record
