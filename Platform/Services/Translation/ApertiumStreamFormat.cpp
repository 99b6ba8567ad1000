/*
 * Converts plain text into the engine's stream format and back. encode trims outer white space,
 * drops NULs, escapes markup, and turns every line-breaking run into a sentence mark plus a block.
 * decode unescapes, strips the blocks' brackets and the added marks, and restores the original's
 * outer white space, so both must agree on lineEnd.
 */
#include "Platform/Services/Translation/ApertiumStreamFormat.h"

namespace platform::ApertiumStreamFormat {

namespace {

const QString markup = QStringLiteral("^$[]\\/@<>{}~");
const QString lineEnd = QStringLiteral(".[]");

struct Edges {
    QString leading;
    QString core;
    QString trailing;
};

Edges splitEdges(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace()) {
        ++begin;
    }
    while (end > begin && text.at(end - 1).isSpace()) {
        --end;
    }
    return {text.left(begin), text.mid(begin, end - begin), text.mid(end)};
}

} // namespace

QByteArray encode(const QString& text)
{
    const QString core = splitEdges(text).core;
    QString out;
    out.reserve(core.size() + 16);
    for (qsizetype i = 0; i < core.size(); ++i) {
        const QChar c = core.at(i);
        if (c == QChar(0)) {
            continue;
        }
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < core.size() && core.at(j).isSpace()) {
                ++j;
            }
            const QString run = core.mid(i, j - i);
            // For example "a\nb" encodes as a.[][\n]b.[][\n]: the added '.' and empty block end
            // the sentence, and the block carries the line break through.
            out +=
                run.contains(QLatin1Char('\n')) ? lineEnd + QLatin1Char('[') + run + QLatin1Char(']') : run;
            i = j - 1;
            continue;
        }
        if (markup.contains(c)) {
            out += QLatin1Char('\\');
        }
        out += c;
    }
    // The last word needs a blank after it before the NUL, or the engine waits for more input.
    out += lineEnd + QStringLiteral("[\n]");
    return out.toUtf8() + '\0';
}

QString decode(const QByteArray& answer, const QString& original)
{
    const QString in = QString::fromUtf8(answer);
    QString out;
    out.reserve(in.size());
    bool inBlock = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        // A backslash keeps the next character literally; a lone trailing backslash is kept as it
        // is.
        if (c == QLatin1Char('\\') && i + 1 < in.size()) {
            out += in.at(++i);
        } else if (!inBlock && c == QLatin1Char('[')) {
            const bool empty = i + 1 < in.size() && in.at(i + 1) == QLatin1Char(']');
            // An empty block marks an added sentence end, so the '.' just before it is removed; a
            // block's contents are copied without its brackets.
            if (empty && out.endsWith(QLatin1Char('.'))) {
                out.chop(1);
            }
            inBlock = !empty;
            i += empty ? 1 : 0;
        } else if (inBlock && c == QLatin1Char(']')) {
            inBlock = false;
        } else {
            out += c;
        }
    }
    const Edges edges = splitEdges(original);
    // The answer's own outer white space is discarded in favour of the original's.
    return edges.leading + splitEdges(out).core + edges.trailing;
}

} // namespace platform::ApertiumStreamFormat
