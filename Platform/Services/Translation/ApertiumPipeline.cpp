/*
 * Runs one translation direction as a chain of processes, each one's standard output fed to the
 * next, started once and kept alive. Requests are written to the first process and queued. Answers
 * are read from the last process, split at NUL bytes and matched to the queue in order. One
 * single-shot timer watches the oldest waiting request. A timeout or any process exiting fails
 * every waiting request and stops the chain, after which isRunning is false.
 */
#include "Platform/Services/Translation/ApertiumPipeline.h"

#include "Platform/Core/MainQueue.h"
#include "Platform/Services/Translation/ApertiumStreamFormat.h"

#include <QStandardPaths>

namespace platform {

ApertiumPipeline::ApertiumPipeline(QList<ApertiumStage> stages, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_stages(std::move(stages))
    , m_timeoutMs(timeoutMs)
{
    m_timer.setSingleShot(true);
    // The timer is restarted after each answer, so the limit applies to each request in turn
    // rather than to the whole queue.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        failAll({TranslationError::Code::TimedOut,
                 QStringLiteral("The translation engine did not answer within %1 seconds.")
                     .arg(m_timeoutMs / 1000.0)});
    });
}

ApertiumPipeline::~ApertiumPipeline()
{
    stopProcesses();
}

bool ApertiumPipeline::start(QString* error)
{
    // The engine's programs read and write UTF-8 whatever the user's locale is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const ApertiumStage& stage : m_stages) {
        // Every program is resolved on PATH before any starts; a missing one discards the
        // processes already created.
        const QString path = QStandardPaths::findExecutable(stage.program);
        if (path.isEmpty()) {
            *error =
                QStringLiteral("The translation engine's program %1 is not installed.").arg(stage.program);
            stopProcesses();
            return false;
        }
        auto* process = new QProcess(this);
        process->setProgram(path);
        process->setArguments(stage.arguments);
        process->setProcessEnvironment(environment);
        process->setStandardErrorFile(QProcess::nullDevice());
        // Chaining is set before starting, so each program's output goes straight to the next
        // one's input.
        if (!m_processes.empty()) {
            m_processes.back()->setStandardOutputProcess(process);
        }
        m_processes.push_back(process);
    }
    for (QProcess* process : m_processes) {
        // Any program exiting, even with code 0, ends the pipeline, since the chain is meant to
        // run indefinitely.
        connect(process, &QProcess::finished, this, [this, process](int code) {
            failAll({TranslationError::Code::EngineFailed,
                     QStringLiteral("The translation engine stopped (%1 exited with code %2).")
                         .arg(process->program())
                         .arg(code)});
        });
        process->start(QIODevice::ReadWrite);
    }
    for (QProcess* process : m_processes) {
        // All programs must start; one failure stops the whole chain.
        if (!process->waitForStarted(m_timeoutMs)) {
            *error = QStringLiteral("The translation engine could not start %1: %2")
                         .arg(process->program(), process->errorString());
            stopProcesses();
            return false;
        }
    }
    // Only the last process is read; the others are piped into each other.
    connect(m_processes.back(), &QProcess::readyReadStandardOutput, this, &ApertiumPipeline::readAnswers);
    m_running = true;
    return true;
}

void ApertiumPipeline::translate(const QString& text, TranslationCompletion completion)
{
    if (!m_running) {
        MainQueue::async(this, [completion = std::move(completion)] {
            completion(std::nullopt,
                       TranslationError{TranslationError::Code::EngineFailed,
                                        QStringLiteral("The translation engine is not running.")});
        });
        return;
    }
    m_pending.push_back({text, std::move(completion)});
    // The timer is started only when idle, so a queued request's clock begins once the request
    // ahead of it is answered.
    if (!m_timer.isActive()) {
        m_timer.start(m_timeoutMs);
    }
    m_processes.front()->write(ApertiumStreamFormat::encode(text));
}

void ApertiumPipeline::readAnswers()
{
    m_buffer += m_processes.back()->readAllStandardOutput();
    qsizetype end;
    // A NUL that arrives with no request waiting stays in the buffer. For example, "abc\0de" with
    // one request pending answers it with "abc" and keeps "de" for the next read.
    while ((end = m_buffer.indexOf('\0')) >= 0 && !m_pending.empty()) {
        Pending done = std::move(m_pending.front());
        m_pending.pop_front();
        const QByteArray answer = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        m_timer.stop();
        if (!m_pending.empty()) {
            m_timer.start(m_timeoutMs);
        }
        // The completion runs last, after the queue and timer are updated, so it may safely call
        // translate again.
        done.completion(ApertiumStreamFormat::decode(answer, done.original), std::nullopt);
    }
}

void ApertiumPipeline::failAll(const TranslationError& error)
{
    m_running = false;
    m_timer.stop();
    stopProcesses();
    // The queue is moved out before any completion runs, so a completion that calls translate sees
    // m_running false and gets its own failure instead of joining this batch.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (Pending& request : pending) {
        request.completion(std::nullopt, error);
    }
}

void ApertiumPipeline::stopProcesses()
{
    for (QProcess* process : m_processes) {
        // Disconnecting first keeps the finished signal caused by kill from re-entering failAll.
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
        // deleteLater, because stopProcesses can run from inside that process's own finished
        // signal.
        process->deleteLater();
    }
    m_processes.clear();
}

} // namespace platform
