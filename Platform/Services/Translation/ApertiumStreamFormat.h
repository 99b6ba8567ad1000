#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Plain text to and from the engine's stream format, which the pipeline reads and writes between
// NUL-terminated requests. Line breaks travel as blocks the engine passes through untouched.
namespace ApertiumStreamFormat {

// Escapes the stream's markup characters, ends each line with a sentence mark the engine sees (and
// `decode` removes), and terminates the request with NUL. A NUL inside the text is dropped.
QByteArray encode(const QString& text);

// The plain text of one answer (without its NUL); the original text's outer white space is restored.
QString decode(const QByteArray& answer, const QString& original);

} // namespace ApertiumStreamFormat
} // namespace platform
