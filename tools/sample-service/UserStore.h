#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace sample {

// Site users (the app's sign-in) and preview builders (the administration sign-in) share one
// account table, told apart by realm.
enum class Realm { Site, Preview };

struct Account {
    qint64 id = 0;
    QString email;
    QString firstName;
    QString lastName;
    QString phoneNumber;
    QString address;
    qint64 registrationType = 0;
    QString createdAt;
    QString updatedAt;
};

// Accounts, their sign-in tokens and the site users' bookmarks in SQLite in the data folder.
// Passwords are kept as salted PBKDF2 hashes and tokens as SHA-256 digests; every value is bound.
class UserStore {
public:
    UserStore() = default;
    ~UserStore();
    Q_DISABLE_COPY(UserStore)

    bool open(const QString& dataDir, QString* error);

    bool exists(Realm realm, const QString& email) const;
    // Empty when the address is taken.
    std::optional<qint64> create(Realm realm, const QString& email, const QString& password,
                                 const QJsonObject& profile = {});
    std::optional<qint64> verify(Realm realm, const QString& email, const QString& password) const;
    bool passwordMatches(qint64 accountId, const QString& password) const;
    bool setPassword(qint64 accountId, const QString& password);
    std::optional<Account> account(qint64 accountId) const;
    bool updateProfile(qint64 accountId, const QJsonObject& fields);

    QString issueToken(qint64 accountId);
    std::optional<qint64> accountForToken(Realm realm, const QString& token) const;
    void revokeToken(const QString& token);

    QStringList bookmarks(qint64 accountId) const; // newest first
    bool addBookmarks(qint64 accountId, const QStringList& postIds);
    bool removeBookmarks(qint64 accountId, const QStringList& postIds);

    // The profile fields a client may change, with their JSON keys.
    static const QStringList& editableFields();

private:
    bool migrate(QString* error);
    void seed();

    QString m_connection;
};

} // namespace sample
