/*
 * Runs the chain by recursion through the translation callbacks, passing the untranslated
 * remainder and the results so far by value.
 */
#include "App/Translation/TranslationChain.h"

#include "App/Translation/TranslationManager.h"

#include <QPointer>

namespace app {

namespace {

void step(QStringList remaining, QStringList carried, QPointer<QObject> owner,
          TranslationChain::Presenter presenter)
{
    if (remaining.isEmpty()) {
        // Checks the owner only here, after every text has answered; if the owner is gone, the
        // whole result is dropped.
        if (owner)
            presenter(carried);
        return;
    }
    const QString next = remaining.takeFirst();
    TranslationManager::shared().translate(next, [=](const QString& translated) mutable {
        carried << translated;
        step(remaining, carried, owner, presenter);
    });
}

} // namespace

void TranslationChain::run(const QStringList& texts, QObject* owner, Presenter presenter)
{
    step(texts, {}, owner, std::move(presenter));
}

} // namespace app
