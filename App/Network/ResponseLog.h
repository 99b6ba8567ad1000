#pragma once

#include "Platform/Net/HttpSession.h"

namespace app {

// The console lines every answer prints: request URL, headers, request body and answer body, with
// credential headers and fields masked.
namespace ResponseLog {

void printExchange(const platform::HttpResponse& response);
// "Ok : 200" and the others; "Default: Status code" for any status without a line of its own.
QString statusLine(int status);

} // namespace ResponseLog
} // namespace app
