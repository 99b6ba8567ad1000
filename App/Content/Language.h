#pragma once

#include "App/Settings/Record.h"

namespace app {

// Unlike the content records, every field of the language list must be present.
struct LanguageElement {
#define ZEPH_LANGUAGE_ELEMENT_FIELDS(F)                                                                      \
    F(QString, name, "name")                                                                                 \
    F(QString, code, "code")                                                                                 \
    F(QString, oriname, "oriname")                                                                           \
    F(QString, type, "type")
    ZEPH_RECORD(LanguageElement, ZEPH_LANGUAGE_ELEMENT_FIELDS)
};

// The whole document; its key is "Languages".
struct Language {
#define ZEPH_LANGUAGE_FIELDS(F) F(QList<LanguageElement>, languages, "Languages")
    ZEPH_RECORD(Language, ZEPH_LANGUAGE_FIELDS)

    static std::optional<Language> fromJson(const QByteArray& bytes, record::DecodeError* error = nullptr);
    // The list the app ships; empty (with a console line) when the resource cannot be read.
    static QList<LanguageElement> shipped();
};

} // namespace app

namespace app::record {

template <> struct CustomDecoder<LanguageElement> {
    static bool decode(const QJsonValue& value, LanguageElement& out, DecodeError& error);
};

template <> struct CustomDecoder<Language> {
    static bool decode(const QJsonValue& value, Language& out, DecodeError& error);
};

} // namespace app::record
