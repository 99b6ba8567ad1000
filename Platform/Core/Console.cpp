/*
 * Writes each line to stderr and copies it into every live Capture, all under one mutex so that
 * lines from different threads do not interleave and do not race the capture lists. Captures form
 * a stack linked through m_previous, with activeCapture at the top, and must be destroyed in
 * reverse order of creation.
 */
#include "Platform/Core/Console.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace platform::Console {

namespace {
QMutex& mutex()
{
    static QMutex m;
    return m;
}
Capture* activeCapture = nullptr;
} // namespace

QString errorPrefix()
{
    return QStringLiteral("❌ ");
}

void print(const QString& line)
{
    QMutexLocker lock(&mutex());
    // Every capture in the chain gets the line, so an outer capture also sees what was printed
    // inside a nested one.
    for (Capture* capture = activeCapture; capture; capture = capture->m_previous) {
        capture->m_lines.append(line);
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void error(const QString& line)
{
    print(errorPrefix() + line);
}

Capture::Capture()
{
    QMutexLocker lock(&mutex());
    m_previous = activeCapture;
    activeCapture = this;
}

Capture::~Capture()
{
    QMutexLocker lock(&mutex());
    // Captures nest like scopes.
    activeCapture = m_previous;
}

QStringList Capture::lines() const
{
    QMutexLocker lock(&mutex());
    return m_lines;
}

QString Capture::text() const
{
    return lines().join(QLatin1Char('\n'));
}

} // namespace platform::Console
