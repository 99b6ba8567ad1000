#pragma once

#include "App/Settings/JsonReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// JSON records declared once.
//
// A record lists its fields in one X-macro, each as (type, member, "json key"); ZEPH_RECORD turns
// that list into the optional members, the key table that decoding and encoding walk, and equality.
// A member cannot exist without its key, so nothing is silently left out of the encoding.
//
//     struct Color {
//     #define ZEPH_COLOR_FIELDS(F) F(QString, hex, "hex") F(double, alpha, "alpha")
//         ZEPH_RECORD(Color, ZEPH_COLOR_FIELDS)
//     };
//
// Types: qint64 (a JSON number without a fraction), double (any number), bool (true/false only),
// QString, QList<T>, another record, or an enumeration with ZEPH_ENUM_TEXTS. Missing or null leaves
// a field absent, unknown keys are dropped, the first wrong type fails the whole value with its path.

namespace app::record {

struct DecodeError {
    QString path;    // "appearance.side_menu.enable_menu", "bottom_menu_items[2].status"
    QString message; // "expected integer, got string"

    QString text() const { return path.isEmpty() ? message : path + QStringLiteral(": ") + message; }
};

// An enumeration's texts, compared exactly: specialise with ZEPH_ENUM_TEXTS.
template <class E> struct EnumTexts;

// A record with a decoding rule of its own (members that must be present, say) specialises this
// with `static bool decode(const QJsonValue&, T&, DecodeError&)`.
template <class T> struct CustomDecoder;

namespace detail {

template <class T>
concept Record = requires
{
    T::fields();
};

} // namespace detail

// An optional nested record, shared between copies until one of them is changed. Copying a whole
// document then costs a few reference counts instead of hundreds of fields. Reads through a const
// value never copy; access through a non-const value first makes the record its own.
template <class T> class Shared {
public:
    Shared() = default;
    Shared(std::nullopt_t) {}
    Shared(const T& value)
        : m_value(std::make_shared<T>(value))
    {
    }
    Shared(T&& value)
        : m_value(std::make_shared<T>(std::move(value)))
    {
    }

    Shared& operator=(std::nullopt_t)
    {
        m_value.reset();
        return *this;
    }

    bool has_value() const { return bool(m_value); }
    explicit operator bool() const { return has_value(); }

    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    T& operator*() { return *own(); }
    T* operator->() { return own(); }

    T& emplace()
    {
        m_value = std::make_shared<T>();
        return *m_value;
    }
    void reset() { m_value.reset(); }
    T value_or(const T& fallback) const { return m_value ? *m_value : fallback; }

    friend bool operator==(const Shared& a, const Shared& b)
    {
        if (a.m_value == b.m_value)
            return true;
        return a && b && *a == *b;
    }
    friend bool operator==(const Shared& a, std::nullopt_t) { return !a; }

private:
    T* own()
    {
        if (m_value && m_value.use_count() > 1)
            m_value = std::make_shared<T>(*m_value);
        return m_value.get();
    }

    std::shared_ptr<T> m_value;
};

// What a field of type T is held in: nested records are shared, everything else a std::optional.
template <class T> using Optional = std::conditional_t<detail::Record<T>, Shared<T>, std::optional<T>>;

template <class R, class T> struct Field {
    QLatin1StringView key;
    Optional<T> R::*member;
};

namespace detail {

template <class T> struct IsList : std::false_type {
};
template <class T> struct IsList<QList<T>> : std::true_type {
    using Element = T;
};

template <class E>
concept Enumeration = std::is_enum_v<E> && requires
{
    EnumTexts<E>::texts;
};

template <class T>
concept CustomDecoded = requires(const QJsonValue& value, T& out, DecodeError& error)
{
    CustomDecoder<T>::decode(value, out, error);
};

QString jsonTypeName(const QJsonValue& value);
bool fail(DecodeError& error, const QString& expected, const QJsonValue& got);
void prependKey(DecodeError& error, QLatin1StringView key);
void prependIndex(DecodeError& error, qsizetype index);
// A whole number within 64 bits; 12.0 and 1e3 count, 12.5 does not.
bool wholeNumber(double number, qint64& out);
bool integralValue(const QJsonValue& value, qint64& out);

// The enumeration value with exactly this text.
template <class E> std::optional<E> enumValue(const QString& text)
{
    for (const auto& [item, name] : EnumTexts<E>::texts) {
        if (text == QLatin1StringView(name))
            return item;
    }
    return std::nullopt;
}

// V is QJsonValue or the reference a container hands out, which spares a copy per value.
template <class T, class V> bool decode(const V& value, T& out, DecodeError& error);
template <class T> QJsonValue encode(const T& value);

template <class R> bool decodeRecord(const QJsonObject& object, R& out, DecodeError& error)
{
    return std::apply(
        [&](const auto&... field) {
            return ([&](const auto& f) {
                const auto it = object.constFind(f.key);
                if (it == object.constEnd() || it->isNull())
                    return true;
                auto& slot = out.*(f.member);
                slot.emplace();
                if (decode(*it, *slot, error))
                    return true;
                prependKey(error, f.key);
                return false;
            }(field) &&
                    ...);
        },
        R::fields());
}

template <class R> QJsonObject encodeRecord(const R& record)
{
    QJsonObject object;
    std::apply(
        [&](const auto&... field) {
            (
                [&](const auto& f) {
                    if (const auto& slot = record.*(f.member))
                        object.insert(f.key, encode(*slot));
                }(field),
                ...);
        },
        R::fields());
    return object;
}

template <class T, class V> bool decode(const V& value, T& out, DecodeError& error)
{
    if constexpr (CustomDecoded<T>) {
        return CustomDecoder<T>::decode(QJsonValue(value), out, error);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString())
            return fail(error, QStringLiteral("string"), value);
        out = value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.isBool())
            return fail(error, QStringLiteral("boolean"), value);
        out = value.toBool();
    } else if constexpr (std::is_same_v<T, qint64>) {
        if (!integralValue(value, out))
            return fail(error, QStringLiteral("integer"), value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.isDouble())
            return fail(error, QStringLiteral("number"), value);
        out = value.toDouble();
    } else if constexpr (Enumeration<T>) {
        if (!value.isString())
            return fail(error, QStringLiteral("string"), value);
        const QString text = value.toString();
        if (const std::optional<T> item = enumValue<T>(text)) {
            out = *item;
            return true;
        }
        error.path.clear();
        error.message = QStringLiteral("unknown value \"%1\"").arg(text);
        return false;
    } else if constexpr (IsList<T>::value) {
        if (!value.isArray())
            return fail(error, QStringLiteral("array"), value);
        const QJsonArray array = value.toArray();
        out.clear();
        out.reserve(array.size());
        for (auto it = array.constBegin(); it != array.constEnd(); ++it) {
            out.emplace_back();
            if (!decode(*it, out.back(), error)) {
                prependIndex(error, it - array.constBegin());
                return false;
            }
        }
    } else {
        static_assert(Record<T>, "not a record field type");
        if (!value.isObject())
            return fail(error, QStringLiteral("object"), value);
        return decodeRecord(value.toObject(), out, error);
    }
    return true;
}

template <class T> QJsonValue encode(const T& value)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_same_v<T, qint64> ||
                  std::is_same_v<T, double>) {
        return QJsonValue(value);
    } else if constexpr (Enumeration<T>) {
        for (const auto& [item, name] : EnumTexts<T>::texts) {
            if (item == value)
                return QJsonValue(QString::fromLatin1(name));
        }
        return QJsonValue();
    } else if constexpr (IsList<T>::value) {
        QJsonArray array;
        for (const auto& element : value)
            array.append(encode(element));
        return array;
    } else {
        static_assert(Record<T>, "not a record field type");
        return encodeRecord(value);
    }
}

// Field by field; declared rather than defaulted so that records holding lists of themselves compare.
template <class R> bool equal(const R& a, const R& b)
{
    return std::apply([&](const auto&... field) { return ((a.*(field.member) == b.*(field.member)) && ...); },
                      R::fields());
}

} // namespace detail

// Any supported value (a record, a list of records, a scalar) from JSON; nothing and the error on failure.
template <class T> std::optional<T> fromJsonValue(const QJsonValue& json, DecodeError* error = nullptr)
{
    DecodeError local;
    T value{};
    if (detail::decode(json, value, local))
        return value;
    if (error)
        *error = local;
    return std::nullopt;
}

namespace detail {

// Decoding straight from the text: the same rules as decode(), without a document in between.
// Any failure only answers false; the caller then goes through the document, which words it.
template <class T> bool read(JsonReader& reader, T& out);

template <class R, std::size_t I> bool readMember(JsonReader& reader, R& out)
{
    auto& slot = out.*(std::get<I>(R::fields()).member);
    if (reader.peek() == JsonReader::Kind::Null) {
        slot.reset();
        return reader.readNull();
    }
    return read(reader, slot.emplace());
}

template <class R, std::size_t... I> bool readRecord(JsonReader& reader, R& out, std::index_sequence<I...>)
{
    constexpr std::size_t count = sizeof...(I);
    using MemberReader = bool (*)(JsonReader&, R&);
    static constexpr MemberReader readers[] = {&readMember<R, I>...};
    static constexpr QLatin1StringView keys[] = {std::get<I>(R::fields()).key...};
    if (!reader.beginObject())
        return false;
    // Members mostly come in the order of the declaration, so the search starts after the last match.
    std::size_t hint = 0;
    QByteArrayView key;
    while (reader.nextMember(key)) {
        std::size_t found = count;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = hint + k < count ? hint + k : hint + k - count;
            if (keys[i].size() == key.size() && std::memcmp(keys[i].data(), key.data(), key.size()) == 0) {
                found = i;
                break;
            }
        }
        if (found == count) {
            if (!reader.skipValue())
                return false;
            continue;
        }
        if (!readers[found](reader, out))
            return false;
        hint = found + 1 == count ? 0 : found + 1;
    }
    return reader.ok();
}

template <class T> bool read(JsonReader& reader, T& out)
{
    if constexpr (CustomDecoded<T>) {
        QByteArrayView text;
        if (!reader.captureValue(text))
            return false;
        QByteArray wrappedText;
        wrappedText.reserve(text.size() + 2);
        wrappedText.append('[').append(text).append(']');
        const QJsonDocument wrapped = QJsonDocument::fromJson(wrappedText);
        DecodeError ignored;
        return wrapped.isArray() && CustomDecoder<T>::decode(wrapped.array().first(), out, ignored);
    } else if constexpr (std::is_same_v<T, QString>) {
        return reader.readString(out);
    } else if constexpr (std::is_same_v<T, bool>) {
        return reader.readBool(out);
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, double>) {
        double number = 0;
        qint64 integer = 0;
        bool isInteger = false;
        if (!reader.readNumber(number, integer, isInteger))
            return false;
        if constexpr (std::is_same_v<T, double>) {
            out = number;
        } else if (isInteger) {
            out = integer;
        } else {
            return wholeNumber(number, out);
        }
        return true;
    } else if constexpr (Enumeration<T>) {
        QString text;
        if (!reader.readString(text))
            return false;
        const std::optional<T> item = enumValue<T>(text);
        if (item)
            out = *item;
        return item.has_value();
    } else if constexpr (IsList<T>::value) {
        if (!reader.beginArray())
            return false;
        out.clear();
        while (reader.nextElement()) {
            out.emplace_back();
            if (!read(reader, out.back()))
                return false;
        }
        return reader.ok();
    } else {
        static_assert(Record<T>, "not a record field type");
        return readRecord(reader, out, std::make_index_sequence<std::tuple_size_v<decltype(T::fields())>>());
    }
}

} // namespace detail

// A value from JSON text through a document; unreadable JSON is reported like a type error at the top.
template <class T>
std::optional<T> fromJsonDocumentBytes(const QByteArray& bytes, DecodeError* error = nullptr)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = {QString(), QStringLiteral("invalid JSON at offset %1: %2")
                                     .arg(parseError.offset)
                                     .arg(parseError.errorString())};
        return std::nullopt;
    }
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return fromJsonValue<T>(top, error);
}

// A value from JSON text. Text that decodes is read straight into the value; anything else takes
// the document road, so results and error texts are the same either way.
template <class T> std::optional<T> fromJsonBytes(const QByteArray& bytes, DecodeError* error = nullptr)
{
    detail::JsonReader reader(bytes);
    const detail::JsonReader::Kind top = reader.peek();
    if (top == detail::JsonReader::Kind::Object || top == detail::JsonReader::Kind::Array) {
        T value{};
        if (detail::read(reader, value) && reader.atEnd())
            return value;
    }
    return fromJsonDocumentBytes<T>(bytes, error);
}

template <class T> QJsonValue toJsonValue(const T& value)
{
    return detail::encode(value);
}

template <detail::Record R> QJsonObject toJson(const R& record)
{
    return detail::encodeRecord(record);
}

} // namespace app::record

#define ZEPH_RECORD_MEMBER(Type, name, key) ::app::record::Optional<Type> name;
#define ZEPH_RECORD_ENTRY(Type, name, key)                                                                   \
    ::app::record::Field<Self, Type>{QLatin1StringView(key, sizeof(key) - 1), &Self::name},

#define ZEPH_RECORD(Record, FIELDS)                                                                          \
    FIELDS(ZEPH_RECORD_MEMBER)                                                                               \
    using Self = Record;                                                                                     \
    static constexpr auto fields()                                                                           \
    {                                                                                                        \
        return std::tuple{FIELDS(ZEPH_RECORD_ENTRY)};                                                        \
    }                                                                                                        \
    bool operator==(const Record& other) const                                                               \
    {                                                                                                        \
        return ::app::record::detail::equal(*this, other);                                                   \
    }

// ZEPH_ENUM_TEXTS(AdPosition, {AdPosition::top, "top"}, {AdPosition::bottom, "bottom"})
#define ZEPH_ENUM_TEXTS(Enum, ...)                                                                           \
    template <> struct app::record::EnumTexts<Enum> {                                                        \
        static constexpr std::pair<Enum, const char*> texts[] = {__VA_ARGS__};                               \
    };
