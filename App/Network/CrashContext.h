#pragma once

#include <QString>
#include <QVariantMap>

namespace app {

// The named contexts that travel with the next crash report. Values are masked before they are set,
// so a report never carries a credential.
class CrashContext {
    Q_DISABLE_COPY(CrashContext)
public:
    static CrashContext& shared();

    void setContext(const QString& name, const QVariantMap& values);
    QVariantMap context(const QString& name) const;

private:
    CrashContext() = default;
    QHash<QString, QVariantMap> m_contexts;
};

} // namespace app
