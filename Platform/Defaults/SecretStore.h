#pragma once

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

    Backend backend() const;
    QString backendName() const; // "keyring" or "file", for the console

    std::optional<QString> value(const QString& key) const;
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
};

} // namespace platform
