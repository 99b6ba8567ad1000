#pragma once

#include "Platform/Services/Translation/ApertiumMode.h"
#include "Platform/Services/Translation/TranslationTypes.h"

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <deque>
#include <vector>

namespace platform {

// One direction's programs, chained output to input and kept running: each request is written as a
// NUL-terminated block and answered by one, in order, so only the first request pays the start-up.
class ApertiumPipeline : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ApertiumPipeline)
public:
    ApertiumPipeline(QList<ApertiumStage> stages, int timeoutMs, QObject* parent = nullptr);
    ~ApertiumPipeline() override;

    bool start(QString* error);
    // False once a program has stopped or a request timed out; every waiting request has failed then.
    bool isRunning() const { return m_running; }

    void translate(const QString& text, TranslationCompletion completion);

private:
    struct Pending {
        QString original;
        TranslationCompletion completion;
    };

    void readAnswers();
    void failAll(const TranslationError& error);
    void stopProcesses();

    QList<ApertiumStage> m_stages;
    int m_timeoutMs;
    std::vector<QProcess*> m_processes;
    std::deque<Pending> m_pending;
    QByteArray m_buffer;
    QTimer m_timer;
    bool m_running = false;
};

} // namespace platform
