/*
 * Compares entered names with the stored user's, so an absent stored name equals an empty entry.
 */
#include "App/Content/User.h"

namespace app {

namespace {

bool sameText(const QString& a, const QString& b)
{
    // Equal strings skip normalization. For example, a precomposed "é" matches "e" followed by a
    // combining accent under NFC.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

} // namespace

bool UserDetailModel::hasNameChanges(const QString& first, const QString& last) const
{
    if (!sameText(firstName.value_or(QString()), first))
        return true;
    return !sameText(lastName.value_or(QString()), last);
}

} // namespace app
