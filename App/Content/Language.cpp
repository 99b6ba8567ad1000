/*
 * Decodes the language list and reads the copy shipped as a resource. Both decoders go through
 * decodeRequiredRecord, which rejects a non-object, decodes the fields, then fails unless
 * requireFields accepts the record, so one incomplete entry fails the whole list. shipped()
 * registers the resources before opening the file and returns an empty list, with a console error,
 * when the file cannot be opened or read.
 */
#include "App/Content/Language.h"

#include "App/Content/ContentResources.h"
#include "App/Content/RequiredFields.h"
#include "Platform/Core/Console.h"

#include <QFile>

namespace app {

namespace record {

namespace {

template <class R> bool decodeRequiredRecord(const QJsonValue& value, R& out, DecodeError& error)
{
    if (!value.isObject())
        return detail::fail(error, QStringLiteral("object"), value);
    // requireFields runs only after a successful decode, so a badly typed value is reported ahead
    // of a missing one.
    return detail::decodeRecord(value.toObject(), out, error) && requireFields(out, error);
}

} // namespace

bool CustomDecoder<LanguageElement>::decode(const QJsonValue& value, LanguageElement& out, DecodeError& error)
{
    return decodeRequiredRecord(value, out, error);
}

bool CustomDecoder<Language>::decode(const QJsonValue& value, Language& out, DecodeError& error)
{
    return decodeRequiredRecord(value, out, error);
}

} // namespace record

std::optional<Language> Language::fromJson(const QByteArray& bytes, record::DecodeError* error)
{
    return record::fromJsonBytes<Language>(bytes, error);
}

QList<LanguageElement> Language::shipped()
{
    registerContentResources();
    QFile file(QStringLiteral(":/Language.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        platform::Console::error(QStringLiteral("The language list could not be opened: ") +
                                 file.errorString());
        return {};
    }
    record::DecodeError error;
    const std::optional<Language> list = fromJson(file.readAll(), &error);
    if (!list) {
        platform::Console::error(QStringLiteral("The language list could not be read: ") + error.text());
        return {};
    }
    return *list->languages;
}

} // namespace app
