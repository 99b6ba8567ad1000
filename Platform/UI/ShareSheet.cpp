/*
 * Builds an action sheet whose message is the URL's display string, with copy, open and cancel
 * actions; open is added only when SystemOpener allows the URL. Each action emits completed: true
 * for copy, the opener's result for open and false for cancel.
 */
#include "Platform/UI/ShareSheet.h"

#include "Platform/UI/SystemOpener.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

ShareSheet::ShareSheet(const QUrl& url, const ShareSheetTexts& texts, QObject* parent)
    : AlertController(QString(), url.toDisplayString(), Style::ActionSheet, parent)
    , m_url(url)
{
    addAction({texts.copyLink, AlertAction::Style::Default, [this] {
                   // The clipboard gets toString(), which, unlike the display string in the
                   // message, keeps any password in the URL.
                   QGuiApplication::clipboard()->setText(m_url.toString());
                   emit completed(true);
               }});
    if (SystemOpener::isAllowed(url))
        addAction(
            {texts.open, AlertAction::Style::Default, [this] { emit completed(SystemOpener::open(m_url)); }});
    addAction({texts.cancel, AlertAction::Style::Cancel, [this] { emit completed(false); }});
}

} // namespace platform
