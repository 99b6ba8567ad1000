/*
 * Launches the sample service executable as a child process, learns the port it picked by reading
 * its standard output, and stops it with terminate and then kill. The temporary data folder holds
 * shared state: it is handed to the service as its data and request-log location, read back as
 * JSON lines by requests(), and emptied by clearRequests(). baseUrl() and apiBase() carry port 0
 * until start() succeeds.
 */
#include "TestSupport/SampleService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace zephtest {

namespace {
QString logPath(const QTemporaryDir& data)
{
    return QDir(data.path()).filePath(QStringLiteral("requests.jsonl"));
}
} // namespace

SampleService::SampleService() = default;

SampleService::~SampleService()
{
    stop();
}

bool SampleService::start(const QStringList& extraArguments)
{
    m_process.setProgram(QStringLiteral(ZEPH_SAMPLE_SERVICE_PATH));
    // Port 0 lets the service choose a free port, which is why start() has to parse the port from
    // the output.
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                       QStringLiteral("--data"), m_data.path(),
                                       QStringLiteral("--request-log"), logPath(m_data)} +
                           extraArguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("sample service did not start: ") + m_process.errorString();
        return false;
    }
    // The service prints "Listening on http://127.0.0.1:<port>/" once it accepts connections.
    static const QRegularExpression listening(QStringLiteral("Listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    QByteArray output;
    QDeadlineTimer deadline(15000);
    // Polls in 200 ms steps for up to 15 seconds, and stops early if the process exits.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        output += m_process.readAllStandardOutput();
        // Matches against all output so far, because the listening line can arrive split across
        // reads.
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            return true;
        }
    }
    m_error = QStringLiteral("sample service did not report its port; output: ") + QString::fromUtf8(output) +
              QString::fromUtf8(m_process.readAllStandardError());
    // A service that never reported its port is stopped, so it does not outlive the failed start.
    stop();
    return false;
}

void SampleService::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Kill is the fallback when the process has not finished five seconds after terminate.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QUrl SampleService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString SampleService::apiBase() const
{
    return baseUrl().toString() + QStringLiteral("api/");
}

QList<QJsonObject> SampleService::requests() const
{
    QList<QJsonObject> result;
    QFile file(logPath(m_data));
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // Blank lines, including the empty piece after a trailing newline, are skipped; a line
        // that is not a JSON object adds an empty object.
        if (!line.trimmed().isEmpty()) {
            result.append(QJsonDocument::fromJson(line).object());
        }
    }
    return result;
}

void SampleService::clearRequests()
{
    // Truncates the log in place rather than deleting it.
    QFile::resize(logPath(m_data), 0);
}

} // namespace zephtest
