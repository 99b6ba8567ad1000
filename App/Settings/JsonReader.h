#pragma once

#include <QByteArrayView>
#include <QString>

namespace app::record::detail {

// A strict pull reader over JSON text, for decoding records straight from the bytes without
// building a document first. It accepts only what QJsonDocument accepts and stops at the first
// thing it is unsure of; its caller then takes the document road, which also words the errors.
class JsonReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Invalid };

    explicit JsonReader(QByteArrayView text)
        : m_text(text)
    {
    }

    // The kind of the next value (white space skipped); nothing is consumed.
    Kind peek();

    bool readNull();
    bool readBool(bool& out);
    // isInteger when the text is a whole number that fits in 64 bits (then integer is exact).
    bool readNumber(double& number, qint64& integer, bool& isInteger);
    bool readString(QString& out);

    // Objects: beginObject(), then nextMember() until it answers false with ok() still true.
    // A member's key is handed out raw; keys with escapes make the reader give up.
    bool beginObject();
    bool nextMember(QByteArrayView& key);
    bool beginArray();
    bool nextElement();

    // Reads over any value, checking it as strictly as the readers above.
    bool skipValue();
    // The text of the next value, which is read over.
    bool captureValue(QByteArrayView& out);

    // Only white space is left.
    bool atEnd();
    bool ok() const { return !m_failed; }

private:
    bool fail();
    void skipSpace();
    bool expectWord(QByteArrayView word);
    bool scanString(QString* out);
    bool scanNumber(QByteArrayView& text, bool& hasFractionOrExponent);
    bool nextItem(char close);

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;
    // Set by opening a container, cleared by its first item: a container's items are read one
    // after the other, so one flag serves every level.
    bool m_first = false;
};

} // namespace app::record::detail
