#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

namespace platform {

// Tokens and secrets. Kept in the desktop's Secret Service (through QtKeychain) when the session bus
// has one, otherwise in a 0600 file beside the defaults. Calls are synchronous, main thread only.
class SecretStore : public QObject {
    Q_OBJECT
public:
    enum class Backend { Keyring, File };

    static SecretStore& shared();

    // Keyring when a Secret Service runs on the session bus; never waits for a missing bus.
    static Backend detectBackend();

    // `filePath` is used by the file backend, `service` names the app's entries in the keyring.
    SecretStore(Backend backend, const QString& filePath, const QString& service, QObject* parent = nullptr);

    Backend backend() const;
    QString backendName() const; // "keyring" or "file", for the console

    std::optional<QString> value(const QString& key) const;
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;

private:
    void announce() const;
    std::optional<QString> read(const QString& key) const;
    void saveFile() const;

    Backend m_backend;
    QString m_filePath;
    QString m_service;
    // Values read or written in this run; an absent value is cached as nothing.
    mutable QHash<QString, std::optional<QString>> m_cache;
    mutable bool m_announced = false;
    bool m_fileWritable = true;
};

} // namespace platform
