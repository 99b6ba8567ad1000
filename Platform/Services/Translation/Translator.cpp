/*
 * Binds a direction to an engine it holds by pointer without owning, and forwards translation and
 * model downloads to it.
 */
#include "Platform/Services/Translation/Translator.h"

#include "Platform/Services/Translation/ModelManager.h"
#include "Platform/Services/Translation/TranslationEngine.h"

namespace platform {

Translator::Translator(TranslationEngine& engine, TranslatorOptions options)
    : m_engine(&engine)
    , m_options(std::move(options))
{
}

void Translator::translate(const QString& text, TranslationCompletion completion) const
{
    m_engine->translate(m_options, text, std::move(completion));
}

void Translator::downloadModelIfNeeded(ModelDownloadConditions conditions, ModelCompletion completion) const
{
    // Source before target. A language to itself is passed twice and deduplicated by
    // downloadIfNeeded.
    m_engine->modelManager().downloadIfNeeded({m_options.sourceLanguage, m_options.targetLanguage},
                                              conditions, std::move(completion));
}

} // namespace platform
