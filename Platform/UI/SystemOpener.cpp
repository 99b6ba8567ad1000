/*
 * Opens a URL only after an allow-list check. open() refuses and logs anything isAllowed rejects,
 * rewrites "telprompt" to "tel", then passes the result to the installed handler, or to the
 * desktop service when no handler is set. A failed open is also logged.
 */
#include "Platform/UI/SystemOpener.h"

#include "Platform/Core/Console.h"

#include <QDesktopServices>

namespace platform {

namespace {
SystemOpener::Handler& handler()
{
    // A function-local static shared by open and setHandler; it starts empty, which selects the
    // desktop service.
    static SystemOpener::Handler h;
    return h;
}
} // namespace

QUrl SystemOpener::normalized(const QUrl& url)
{
    if (url.scheme().compare("telprompt", Qt::CaseInsensitive) != 0)
        return url;
    QUrl tel(url);
    tel.setScheme("tel");
    return tel;
}

bool SystemOpener::isAllowed(const QUrl& url)
{
    static const QStringList allowed{"http", "https", "mailto", "tel", "sms"};
    const QUrl u = normalized(url);
    if (!u.isValid() || !allowed.contains(u.scheme().toLower()))
        return false;
    // An http or https address with no host, such as "http:foo", is refused even though its scheme
    // is on the list.
    return !(u.scheme().startsWith("http", Qt::CaseInsensitive) && u.host().isEmpty());
}

bool SystemOpener::open(const QUrl& url)
{
    if (!isAllowed(url)) {
        Console::error(QString("Not opening \"%1\": only web, mail, phone and message addresses are opened")
                           .arg(url.toDisplayString()));
        return false;
    }
    const QUrl target = normalized(url);
    // An empty std::function converts to false, so clearing the handler falls back to
    // QDesktopServices.
    const bool ok = handler() ? handler()(target) : QDesktopServices::openUrl(target);
    if (!ok)
        Console::error(QString("The system could not open \"%1\"").arg(target.toDisplayString()));
    return ok;
}

void SystemOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace platform
