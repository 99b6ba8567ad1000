#pragma once

#include "Platform/Services/Translation/TranslationTypes.h"

namespace platform {

class TranslationEngine;

// Translation in one direction. Requests outlive the translator: it may be dropped once asked.
class Translator {
public:
    Translator(TranslationEngine& engine, TranslatorOptions options);

    const TranslatorOptions& options() const { return m_options; }

    // Completes later on the main thread, with the translation or an error.
    void translate(const QString& text, TranslationCompletion completion) const;
    // Gets the models of both languages when they are missing.
    void downloadModelIfNeeded(ModelDownloadConditions conditions, ModelCompletion completion) const;

private:
    TranslationEngine* m_engine;
    TranslatorOptions m_options;
};

} // namespace platform
