#pragma once

#include "App/Settings/Record.h"

namespace app {

// The answer of requests that reply with a bare message.
struct OnlyMessage {
#define ZEPH_ONLY_MESSAGE_FIELDS(F) F(QString, message, "message")
    ZEPH_RECORD(OnlyMessage, ZEPH_ONLY_MESSAGE_FIELDS)
};

} // namespace app
