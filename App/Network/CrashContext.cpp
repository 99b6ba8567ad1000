/*
 * Holds one process-wide map of named crash contexts, created on first call; setting a name again
 * replaces its whole map, and an unknown name reads back as an empty map.
 */
#include "App/Network/CrashContext.h"

namespace app {

CrashContext& CrashContext::shared()
{
    static CrashContext context;
    return context;
}

void CrashContext::setContext(const QString& name, const QVariantMap& values)
{
    m_contexts.insert(name, values);
}

QVariantMap CrashContext::context(const QString& name) const
{
    return m_contexts.value(name);
}

} // namespace app
