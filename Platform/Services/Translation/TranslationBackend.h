#pragma once

#include "Platform/Services/Translation/TranslationTypes.h"

#include <QString>
#include <memory>

namespace platform {

class ModelDownloadProgress;

// One way of translating between English and other languages. A language's model is the pair
// between English and it; the engine above chains two hops for any other direction.
class TranslationBackend {
public:
    virtual ~TranslationBackend() = default;

    // Whether a model can exist for the language at all (English always has one).
    virtual bool hasModel(const QString& language) const = 0;
    virtual bool isModelDownloaded(const QString& language) const = 0;
    // Starts the download; the returned object reports it, never before this returns. Deleting it
    // stops the download.
    virtual std::unique_ptr<ModelDownloadProgress> downloadModel(const QString& language) = 0;
    virtual std::optional<TranslationError> deleteModel(const QString& language) = 0;

    // One hop with English on one side and a downloaded model on the other; the completion runs
    // later, on the main thread, with a text or an error.
    virtual void translateHop(const QString& from, const QString& to, const QString& text,
                              TranslationCompletion completion) = 0;
};

} // namespace platform
