#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace base {

// The app's translator, as the library sees it.
class TranslationDelegate {
public:
    virtual ~TranslationDelegate() = default;
    // May answer more than once (the unchanged text at once, the translation later), always on the
    // main thread; callers show whatever the last answer gave.
    virtual void translate(const QString& text, const std::optional<QString>& from,
                           std::function<void(const QString&)> completion) = 0;
};

// The library has no translator of its own: every library text goes through this hook, whose
// delegate the app installs at launch. Without a delegate requests are dropped.
class TranslationManag {
public:
    static TranslationManag& shared();

    std::shared_ptr<TranslationDelegate> delegate;

    void translate(const QString& text, const std::optional<QString>& from,
                   std::function<void(const QString&)> completion) const;
};

} // namespace base
