/*
 * Implements the pull reader as a byte cursor, m_pos, over the text, with one sticky failure flag.
 * Each value read starts with peek, which answers Invalid once m_failed is set, so after the first
 * fault every later call fails and the caller need only check ok() at the end. Containers are
 * opened by beginObject or beginArray and walked with nextMember or nextElement until these answer
 * false. m_depth counts open containers, and m_first tells nextItem whether a comma is due.
 */
#include "App/Settings/JsonReader.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace app::record::detail {

namespace {

// Deeper documents go the document road, which has its own limit.
constexpr int maximumDepth = 512;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool JsonReader::fail()
{
    m_failed = true;
    return false;
}

void JsonReader::skipSpace()
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++m_pos;
    }
}

JsonReader::Kind JsonReader::peek()
{
    skipSpace();
    // Past the end, or once failed, nothing is a valid value. A leading 'n', 't' or 'f' is only a
    // guess at the kind, which expectWord confirms later.
    if (m_failed || m_pos >= m_text.size())
        return Kind::Invalid;
    switch (m_text[m_pos]) {
    case 'n':
        return Kind::Null;
    case 't':
    case 'f':
        return Kind::Bool;
    case '"':
        return Kind::String;
    case '[':
        return Kind::Array;
    case '{':
        return Kind::Object;
    default:
        return m_text[m_pos] == '-' || isDigit(m_text[m_pos]) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonReader::expectWord(QByteArrayView word)
{
    if (m_text.sliced(m_pos).startsWith(word)) {
        m_pos += word.size();
        return true;
    }
    return fail();
}

bool JsonReader::readNull()
{
    // Unlike the other readers, a value that is not null answers false without setting m_failed or
    // consuming anything, so this call can probe for null before the real value is read.
    return peek() == Kind::Null && expectWord("null");
}

bool JsonReader::readBool(bool& out)
{
    if (peek() != Kind::Bool)
        return fail();
    out = m_text[m_pos] == 't';
    return expectWord(out ? QByteArrayView("true") : QByteArrayView("false"));
}

bool JsonReader::scanNumber(QByteArrayView& text, bool& hasFractionOrExponent)
{
    const qsizetype start = m_pos;
    const auto digits = [this] {
        const qsizetype from = m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        return m_pos > from;
    };
    if (m_pos < m_text.size() && m_text[m_pos] == '-')
        ++m_pos;
    // A leading 0 stands alone. In "01" only "0" is taken, and the 1 left behind makes the next
    // comma or bracket check fail, so leading zeros are refused.
    if (m_pos < m_text.size() && m_text[m_pos] == '0')
        ++m_pos;
    else if (!digits())
        return fail();
    hasFractionOrExponent = false;
    // A fraction or exponent needs at least one digit, so "1." and "1e" fail. "-0.5e+3" is read
    // whole and marked as having a fraction or exponent.
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        if (!digits())
            return fail();
        hasFractionOrExponent = true;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
            ++m_pos;
        if (!digits())
            return fail();
        hasFractionOrExponent = true;
    }
    text = m_text.sliced(start, m_pos - start);
    return true;
}

bool JsonReader::readNumber(double& number, qint64& integer, bool& isInteger)
{
    if (peek() != Kind::Number)
        return fail();
    QByteArrayView text;
    bool hasFractionOrExponent = false;
    if (!scanNumber(text, hasFractionOrExponent))
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    isInteger = false;
    if (!hasFractionOrExponent) {
        // Only plain digit runs try the integer path. A value outside qint64, such as
        // 9223372036854775808, reports out of range and is read as a double instead; "-0" becomes
        // the integer 0.
        const auto [last, status] = std::from_chars(begin, end, integer);
        isInteger = status == std::errc() && last == end;
    }
    if (isInteger) {
        number = double(integer);
        return true;
    }
    const auto [last, status] = std::from_chars(begin, end, number);
    if (status != std::errc() || last != end || !std::isfinite(number))
        return fail();
    return true;
}

bool JsonReader::scanString(QString* out)
{
    if (peek() != Kind::String)
        return fail();
    // First pass: find the closing quote without decoding, noting whether any byte is non-ASCII
    // and whether any escape occurs.
    const qsizetype start = ++m_pos;
    bool ascii = true;
    bool escaped = false;
    while (true) {
        if (m_pos >= m_text.size())
            return fail();
        const auto c = static_cast<unsigned char>(m_text[m_pos]);
        if (c == '"')
            break;
        if (c < 0x20)
            return fail();
        if (c == '\\') {
            escaped = true;
            // An escape jumps over the backslash and the byte after it, so an escaped quote does
            // not end the string. A backslash as the last byte lands past the end and fails at the
            // top of the loop.
            m_pos += 2;
            continue;
        }
        if (c >= 0x80)
            ascii = false;
        ++m_pos;
    }
    const QByteArrayView raw = m_text.sliced(start, m_pos - start);
    ++m_pos;
    // Non-ASCII text is checked as UTF-8 once, and invalid bytes fail the read. Pure ASCII skips
    // the decoder, because Latin-1 and UTF-8 agree on those bytes.
    if (!ascii) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(raw);
        if (decoder.hasError())
            return fail();
        if (!escaped) {
            if (out)
                *out = text;
            return true;
        }
    } else if (!escaped) {
        if (out)
            *out = QString::fromLatin1(raw);
        return true;
    }

    // With escapes: decode piece by piece.
    QString result;
    result.reserve(raw.size());
    qsizetype i = 0;
    const auto plainRun = [&](qsizetype from, qsizetype to) {
        if (to > from)
            result += QString::fromUtf8(raw.sliced(from, to - from));
    };
    while (i < raw.size()) {
        qsizetype next = raw.indexOf('\\', i);
        if (next < 0)
            next = raw.size();
        plainRun(i, next);
        if (next >= raw.size())
            break;
        if (next + 1 >= raw.size())
            return fail();
        const char kind = raw[next + 1];
        i = next + 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            result += QLatin1Char(kind);
            break;
        case 'b':
            result += QLatin1Char('\b');
            break;
        case 'f':
            result += QLatin1Char('\f');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'u': {
            if (i + 4 > raw.size())
                return fail();
            char16_t unit = 0;
            for (int k = 0; k < 4; ++k) {
                const int value = hexValue(raw[i + k]);
                if (value < 0)
                    return fail();
                unit = char16_t(unit * 16 + value);
            }
            i += 4;
            // Surrogates are left to the document road, which has its own rules for them.
            if (QChar::isSurrogate(unit))
                return fail();
            result += QChar(unit);
            break;
        }
        default:
            return fail();
        }
    }
    // out may be null, as it is from skipValue and nextMember. The string is still fully checked,
    // escapes included; only the result is dropped.
    if (out)
        *out = result;
    return true;
}

bool JsonReader::readString(QString& out)
{
    return scanString(&out);
}

bool JsonReader::beginObject()
{
    // The depth is raised before the limit check and lowered only when nextItem meets the closing
    // bracket, so it counts containers still open; the 513th nested level fails.
    if (peek() != Kind::Object || ++m_depth > maximumDepth)
        return fail();
    ++m_pos;
    m_first = true;
    return true;
}

bool JsonReader::beginArray()
{
    if (peek() != Kind::Array || ++m_depth > maximumDepth)
        return fail();
    ++m_pos;
    m_first = true;
    return true;
}

// Moves to the next item of the open container: false at its end (or on a fault).
bool JsonReader::nextItem(char close)
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size())
        return fail();
    // m_first is cleared before the close check so that an empty container also leaves it false.
    // In "[[],2]" the outer array then demands the comma before 2.
    const bool first = m_first;
    m_first = false;
    if (m_text[m_pos] == close) {
        ++m_pos;
        --m_depth;
        return false;
    }
    // A comma is required only between items. "[1,]" passes here and then fails when ']' is read
    // as a value, and "[,1]" fails when ',' is read as the first value.
    if (!first) {
        if (m_text[m_pos] != ',')
            return fail();
        ++m_pos;
    }
    return true;
}

bool JsonReader::nextMember(QByteArrayView& key)
{
    if (!nextItem('}'))
        return false;
    if (peek() != Kind::String)
        return fail();
    const qsizetype start = m_pos + 1;
    qsizetype end = start;
    // The key is taken as the raw bytes up to the quote. A backslash or control byte stops the
    // scan short of the quote and the member fails, so escaped keys never reach the caller.
    while (end < m_text.size() && m_text[end] != '"' && m_text[end] != '\\' &&
           static_cast<unsigned char>(m_text[end]) >= 0x20)
        ++end;
    if (end >= m_text.size() || m_text[end] != '"')
        return fail();
    key = m_text.sliced(start, end - start);
    if (!scanString(nullptr))
        return false;
    skipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != ':')
        return fail();
    ++m_pos;
    return true;
}

bool JsonReader::nextElement()
{
    return nextItem(']');
}

bool JsonReader::skipValue()
{
    switch (peek()) {
    case Kind::Null:
        return readNull();
    case Kind::Bool: {
        bool ignored = false;
        return readBool(ignored);
    }
    case Kind::Number: {
        double number = 0;
        qint64 integer = 0;
        bool isInteger = false;
        return readNumber(number, integer, isInteger);
    }
    case Kind::String:
        return scanString(nullptr);
    case Kind::Array:
        if (!beginArray())
            return false;
        while (nextElement()) {
            if (!skipValue())
                return false;
        }
        // The loop ends on false both at the closing bracket and on a fault, so ok() tells the two
        // apart.
        return ok();
    case Kind::Object: {
        if (!beginObject())
            return false;
        QByteArrayView key;
        while (nextMember(key)) {
            if (!skipValue())
                return false;
        }
        return ok();
    }
    case Kind::Invalid:
        break;
    }
    return fail();
}

bool JsonReader::captureValue(QByteArrayView& out)
{
    // White space is skipped first so the captured slice starts at the value itself; trailing
    // white space is not included.
    skipSpace();
    const qsizetype start = m_pos;
    if (!skipValue())
        return false;
    out = m_text.sliced(start, m_pos - start);
    return true;
}

bool JsonReader::atEnd()
{
    skipSpace();
    return !m_failed && m_pos == m_text.size();
}

} // namespace app::record::detail
