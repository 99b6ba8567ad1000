#include "ZephBaseLibrary/Account/StringTransforms.h"

namespace base {

QString transformToLatinStripDiacritics(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing &&
            c.category() != QChar::Mark_SpacingCombining) {
            result.append(c);
        }
    }
    return result.normalized(QString::NormalizationForm_C);
}

} // namespace base
