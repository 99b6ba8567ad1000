/*
 * Tickets come from one process-wide counter and are stored as a dynamic property, named by the
 * slot, on the element; the last stored number is the current one.
 */
#include "App/Translation/TranslationTicket.h"

#include <QVariant>

namespace app {

quint64 TranslationTicket::take(QObject* target, const char* slot)
{
    static quint64 last = 0;
    target->setProperty(slot, ++last);
    return last;
}

bool TranslationTicket::isCurrent(const QObject* target, const char* slot, quint64 ticket)
{
    // An element never given a ticket reads 0, which matches no taken ticket.
    return target->property(slot).toULongLong() == ticket;
}

} // namespace app
