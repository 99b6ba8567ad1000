#pragma once

namespace app {

// The configuration's two translation switches, read from the stored configuration on every call.
// Both are off without a stored configuration and on when the general settings or the switch are
// absent; only an explicit 0 turns them off.
bool isLanguageSelectionEnabled();
bool isAutoTranslateEnabled();

} // namespace app
