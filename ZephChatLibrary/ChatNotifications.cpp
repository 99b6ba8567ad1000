/*
 * Defines the two notification names that the header declares.
 */
#include "ZephChatLibrary/ChatNotifications.h"

namespace chat {

const QString ChatLibraryWillPresent = QStringLiteral("ChatLibraryWillPresent");
const QString ChatLibraryDidDismiss = QStringLiteral("ChatLibraryDidDismiss");

} // namespace chat
