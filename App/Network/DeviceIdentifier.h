#pragma once

#include <QString>

namespace platform {
class Defaults;
}

namespace app {

// The device's id for the service: a UUID made on first use and kept in the defaults, so every
// run of this install sends the same one.
QString deviceIdentifier(platform::Defaults& defaults);
QString deviceIdentifier();

} // namespace app
