/*
 * Keeps secrets either in the desktop keyring over D-Bus or, when no secret service is running, in
 * a JSON file of string values. m_cache sits in front of both. The file backend loads the whole
 * file into it at construction and rewrites the file from it on every set or remove. The keyring
 * backend reads each key on first use and caches the answer, absence included. Keyring jobs run
 * synchronously in a local event loop with a 10 second limit, and the first value, set or remove
 * prints which backend is in use.
 */
#include "Platform/Defaults/SecretStore.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Defaults/ProtectedFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString what = QStringLiteral("Secrets file");
const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");
constexpr int keyringTimeoutMs = 10000;

// Runs a keychain job to its end. False when it did not finish in time: the job is then left to
// delete itself once it does, and the caller must let go of it.
bool runJob(QKeychain::Job* job)
{
    QEventLoop loop;
    bool finished = false;
    // finished tells a real answer apart from the timeout, which also quits the loop.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(keyringTimeoutMs, &loop, &QEventLoop::quit);
    // With auto-delete off, the job survives its finished signal, so the caller can still read its
    // result.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    // Checked before exec in case the job finished during start. Otherwise the loop would wait for
    // the full timeout.
    if (!finished) {
        loop.exec();
    }
    if (!finished) {
        // The job is still running, and this lets it delete itself when it ends.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
    return finished;
}

// What went wrong with a job; empty when it succeeded or found nothing to act on.
template <typename Job> QString run(std::unique_ptr<Job>& job)
{
    if (!runJob(job.get())) {
        // Released, not deleted, because the still-running job deletes itself later.
        job.release();
        return QStringLiteral("no answer from the keyring");
    }
    const auto error = job->error();
    // A missing entry counts as success, and callers tell it apart through job->error().
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound ? QString() : job->errorString();
}

} // namespace

SecretStore& SecretStore::shared()
{
    static SecretStore instance(detectBackend(),
                                QDir(AppPaths::dataDir()).filePath(QStringLiteral("secrets.json")),
                                QStringLiteral("zeph"));
    return instance;
}

SecretStore::Backend SecretStore::detectBackend()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return Backend::File;
    }
    // Only a running service: activating one could wait for an unlock prompt.
    return bus.interface()->isServiceRegistered(secretServiceName) ? Backend::Keyring : Backend::File;
}

SecretStore::SecretStore(Backend backend, const QString& filePath, const QString& service, QObject* parent)
    : QObject(parent)
    , m_backend(backend)
    , m_filePath(filePath)
    , m_service(service)
{
    if (m_backend == Backend::File) {
        const auto loaded = ProtectedFile::load(m_filePath, what, [](const QJsonObject& file) {
            // Every value must be a string; otherwise the file counts as unreadable and is moved
            // aside.
            for (const QJsonValue& value : file) {
                if (!value.isString()) {
                    return QStringLiteral("a value is not text");
                }
            }
            return QString();
        });
        m_fileWritable = loaded.writable;
        for (auto it = loaded.object.constBegin(); it != loaded.object.constEnd(); ++it) {
            m_cache.insert(it.key(), it.value().toString());
        }
    }
}

SecretStore::Backend SecretStore::backend() const
{
    return m_backend;
}

QString SecretStore::backendName() const
{
    return m_backend == Backend::Keyring ? QStringLiteral("keyring") : QStringLiteral("file");
}

std::optional<QString> SecretStore::value(const QString& key) const
{
    announce();
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.cend()) {
        return *cached;
    }
    return read(key);
}

void SecretStore::set(const QString& key, const QString& value)
{
    announce();
    // Cached first, so the new value is served for this run even if the keyring write fails.
    m_cache.insert(key, value);
    if (m_backend == Backend::File) {
        saveFile();
        return;
    }
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(value);
    const QString problem = run(job);
    if (!problem.isEmpty()) {
        Console::error(
            QStringLiteral(
                "Secret store: \"%1\" could not be saved in the keyring (%2); kept for this run only")
                .arg(key, problem));
    }
}

void SecretStore::remove(const QString& key)
{
    announce();
    // A cached nothing makes later reads answer absent without asking the keyring.
    m_cache.insert(key, std::nullopt);
    if (m_backend == Backend::File) {
        saveFile();
        return;
    }
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    const QString problem = run(job);
    if (!problem.isEmpty()) {
        Console::error(QStringLiteral("Secret store: \"%1\" could not be removed from the keyring (%2)")
                           .arg(key, problem));
    }
}

bool SecretStore::contains(const QString& key) const
{
    // With the keyring backend, this may run a keyring job for a key that is not cached.
    return value(key).has_value();
}

void SecretStore::announce() const
{
    if (!m_announced) {
        m_announced = true;
        Console::print(QStringLiteral("Secret store: %1").arg(backendName()));
    }
}

std::optional<QString> SecretStore::read(const QString& key) const
{
    if (m_backend == Backend::File) {
        return std::nullopt; // the whole file was read at start
    }
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    const QString problem = run(job);
    if (!problem.isEmpty()) {
        // Not cached: a later call may find the keyring answering again.
        Console::error(
            QStringLiteral("Secret store: \"%1\" could not be read from the keyring (%2)").arg(key, problem));
        return std::nullopt;
    }
    // At this point the error is either none or a missing entry, and a missing entry is cached as
    // absent.
    const std::optional<QString> value =
        job->error() == QKeychain::NoError ? std::optional(job->textData()) : std::nullopt;
    m_cache.insert(key, value);
    return value;
}

void SecretStore::saveFile() const
{
    if (!m_fileWritable) {
        Console::error(QStringLiteral("Secret store: not saved, %1 could not be read and is still in place")
                           .arg(m_filePath));
        return;
    }
    QJsonObject file;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        // Removed keys, cached as nothing, are left out of the file.
        if (it.value()) {
            file.insert(it.key(), *it.value());
        }
    }
    ProtectedFile::save(m_filePath, file, what);
}

} // namespace platform
