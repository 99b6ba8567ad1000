/*
 * HttpSession owns the QNetworkAccessManager and the set of live HttpTasks. send prepares the
 * request and, if the URL is unusable, delivers an InvalidUrl response from the event loop.
 * Otherwise it creates a task, records it and starts it with the session's current time-outs.
 * Tasks remove themselves through forget when they finish, and the destructor cancels whatever
 * remains.
 */
#include "Platform/Net/HttpSession.h"

#include "Platform/Net/HttpEncoding.h"
#include "Platform/Net/HttpTask.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSysInfo>

namespace platform {

HttpHandle::HttpHandle(HttpTask* task)
    : m_task(task)
{
}

void HttpHandle::cancel() const
{
    if (m_task) {
        m_task->cancel();
    }
}

bool HttpHandle::isActive() const
{
    // The QPointer turns null once the task object is deleted, so a finished or destroyed task
    // reads as inactive.
    return m_task && !m_task->isDone();
}

HttpSession::HttpSession(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_userAgent(defaultUserAgent())
{
}

HttpSession::~HttpSession()
{
    // Copied first because cancel reaches forget synchronously, which removes the task from
    // m_tasks while the loop runs.
    const QSet<HttpTask*> tasks = m_tasks;
    for (HttpTask* task : tasks) {
        task->cancel();
    }
}

HttpSession& HttpSession::shared()
{
    static HttpSession* session = new HttpSession(QCoreApplication::instance());
    return *session;
}

QString HttpSession::defaultUserAgent()
{
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    const QString identifier = QCoreApplication::organizationDomain();
    // Example: an app named "Notes" with no version and no organization domain yields "Notes/1.0
    // (Notes; <OS name>) Qt/<Qt version>".
    return QStringLiteral("%1/%2 (%3; %4) Qt/%5")
        .arg(name, version.isEmpty() ? QStringLiteral("1.0") : version,
             identifier.isEmpty() ? name : identifier, QSysInfo::prettyProductName(),
             QString::fromLatin1(qVersion()));
}

HttpHandle HttpSession::send(const HttpRequest& request, Completion completion)
{
    QString error;
    std::optional<SentRequest> sent = HttpEncoding::prepare(request, m_userAgent, &error);
    if (!sent) {
        HttpResponse response;
        response.error = HttpError::InvalidUrl;
        response.errorText = error;
        // Delivered from the event loop, never inside send, like a real answer. The returned
        // default handle is inactive.
        HttpTask::deliverLater(std::move(response), std::move(completion));
        return {};
    }
    auto* task = new HttpTask(this, std::move(*sent), std::move(completion));
    m_tasks.insert(task);
    // The time-outs are read here, so later setter calls do not change requests already running.
    task->start(m_network, m_transferTimeout, m_requestTimeout);
    return HttpHandle(task);
}

} // namespace platform
