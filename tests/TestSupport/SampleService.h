#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace zephtest {

// Runs the sample service on a free loopback port for the life of the object, with its own data
// folder and request log.
class SampleService {
public:
    SampleService();
    ~SampleService();
    SampleService(const SampleService&) = delete;
    SampleService& operator=(const SampleService&) = delete;

    // Starts the service; false (with a test failure message in error()) when it did not come up.
    bool start(const QStringList& extraArguments = {});
    void stop();

    quint16 port() const { return m_port; }
    QUrl baseUrl() const;    // http://127.0.0.1:<port>/
    QString apiBase() const; // http://127.0.0.1:<port>/api/
    QString error() const { return m_error; }
    QString dataDir() const { return m_data.path(); }

    // Every request the service has logged so far, oldest first: objects with "method", "path",
    // "query", "headers" (a list of [name, value] pairs in arrival order) and "body".
    QList<QJsonObject> requests() const;
    void clearRequests();

private:
    QProcess m_process;
    QTemporaryDir m_data;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace zephtest
