#pragma once

#include <QObject>

namespace app {

// Which binding of an element is the latest. A cell that is configured again binds its label to a
// new text while the earlier translation may still be on its way; only the latest ticket applies.
class TranslationTicket {
public:
    // A new ticket for the element's slot (one per kind of value: text, placeholder, title).
    static quint64 take(QObject* target, const char* slot);
    static bool isCurrent(const QObject* target, const char* slot, quint64 ticket);
};

} // namespace app
