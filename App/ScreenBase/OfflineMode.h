#pragma once

namespace app {

// Whether the stored configuration switches offline reading on: "general.enable_offline_mode" is
// exactly 1. Decoded anew on every call, so a freshly stored configuration counts at once.
bool isOfflineModeEnabled();

} // namespace app
