#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Hands URLs to the system's default handler, only for schemes on the allow-list (web, mail,
// phone, messages); anything else is refused with a console line.
class SystemOpener {
public:
    using Handler = std::function<bool(const QUrl&)>;

    static bool isAllowed(const QUrl& url);
    // "telprompt" addresses become plain "tel" ones.
    static QUrl normalized(const QUrl& url);
    static bool open(const QUrl& url);
    // Tests replace the desktop handler; an empty handler restores it.
    static void setHandler(Handler handler);
};

} // namespace platform
