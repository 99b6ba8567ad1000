#pragma once

#include <QString>

namespace chat {

// Posted when a chat interface is about to show and when it has closed (the app hides and shows
// its floating button on them).
extern const QString ChatLibraryWillPresent;
extern const QString ChatLibraryDidDismiss;

} // namespace chat
