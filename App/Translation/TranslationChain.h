#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace app {

// Translates a prompt's texts one after another, each step starting when the previous one has
// answered, and hands all of them to the presenter once, so a prompt never shows untranslated
// texts that change under the user's eyes. A step that fails carries its untranslated text.
class TranslationChain {
public:
    using Presenter = std::function<void(const QStringList& translated)>;

    // The presenter is not called when the owner is gone by the end.
    static void run(const QStringList& texts, QObject* owner, Presenter presenter);
};

} // namespace app
