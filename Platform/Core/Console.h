#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Console lines, the app's only log. Failures carry the "❌ " prefix. Callers mask credentials
// with Masking before a line is built; `print` masks nothing itself.
namespace Console {

void print(const QString& line);
void error(const QString& line);
QString errorPrefix();

// While a capture lives, every line is also collected (tests read what was printed).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    QStringList lines() const;
    QString text() const;

private:
    QStringList m_lines;
    Capture* m_previous;
    friend void print(const QString& line);
};

} // namespace Console
} // namespace platform
