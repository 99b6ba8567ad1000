/*
 * Keeps accounts, sign-in tokens and bookmarks in a SQLite file under the data folder, reached
 * through one named Qt connection that open creates and the destructor closes. open must run
 * first: it opens the database, creates the tables if missing and adds the sample accounts, and
 * every later method looks the connection up by name. Passwords go through a per-account random
 * salt and PBKDF2, and tokens through SHA-256. As a result, the database holds neither plain
 * passwords nor plain tokens. Writes that touch several rows run in one transaction and roll back
 * on the first failing statement.
 */
#include "UserStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace sample {

namespace {
// PBKDF2 rounds per hash. Changing this or hashLength makes every stored hash stop matching.
constexpr int hashIterations = 10000;
constexpr int hashLength = 32;

// The integer stored in the realm column: Site is 0 and Preview is 1. Every query that filters by
// realm goes through this.
int realmValue(Realm realm)
{
    return realm == Realm::Site ? 0 : 1;
}

// Fills the buffer one 32-bit word at a time, so count has to be a multiple of 4. For example, 16
// gives 4 words and 32 gives 8.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

// PBKDF2 with HMAC-SHA-256 over the UTF-8 password, giving a 32-byte key. The same password with a
// different salt gives a different hash.
QByteArray passwordHash(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              hashIterations, hashLength);
}

// A token is stored and looked up only by this 32-byte digest, so the raw token never reaches the
// database.
QByteArray tokenDigest(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Compares without stopping at the first difference, so timing tells nothing about the hash.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // A length mismatch returns at once. Both hashes are always 32 bytes, so this does not happen
    // between two password hashes.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Any differing bit stays set in difference, so the result is true only if every byte
        // matched.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// UTC time in ISO form with milliseconds. It is used for the created_at and updated_at columns.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Both the profile column names and their JSON keys. create binds them in this order, and
// updateProfile pastes them into SQL, so only fixed names belong here.
const QStringList fieldColumns{QStringLiteral("first_name"), QStringLiteral("last_name"),
                               QStringLiteral("phone_number"), QStringLiteral("address")};
} // namespace

// m_connection stays empty until open runs, so a store that was never opened removes nothing.
UserStore::~UserStore()
{
    if (!m_connection.isEmpty()) {
        QSqlDatabase::database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

const QStringList& UserStore::editableFields()
{
    return fieldColumns;
}

bool UserStore::open(const QString& dataDir, QString* error)
{
    // A fresh UUID gives each store its own connection name, so two stores in one process do not
    // replace each other's registered connection.
    m_connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("service.sqlite")));
    if (!db.open()) {
        *error =
            QStringLiteral("Could not open the user database in %1: %2").arg(dataDir, db.lastError().text());
        return false;
    }
    // The tables must exist before seed queries and inserts into them, so migrate runs first. A
    // failure here leaves error set and the store unusable.
    if (!migrate(error)) {
        return false;
    }
    seed();
    return true;
}

bool UserStore::migrate(QString* error)
{
    // IF NOT EXISTS lets this run on every start against an existing file. UNIQUE (realm, email)
    // with COLLATE NOCASE lets one address exist once per realm, ignoring letter case, so the same
    // address can hold both a Site and a Preview account.
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, realm INTEGER NOT NULL, "
                       "email TEXT NOT NULL COLLATE NOCASE, salt BLOB NOT NULL, password_hash BLOB NOT NULL, "
                       "first_name TEXT, last_name TEXT, phone_number TEXT, address TEXT, "
                       "registration_type INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
                       "updated_at TEXT NOT NULL, UNIQUE (realm, email))"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tokens (digest BLOB PRIMARY KEY, account_id INTEGER NOT NULL "
            "REFERENCES accounts(id))"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS bookmarks (account_id INTEGER NOT NULL REFERENCES accounts(id), "
            "post_id TEXT NOT NULL, added INTEGER NOT NULL, PRIMARY KEY (account_id, post_id))")};
    QSqlQuery query(QSqlDatabase::database(m_connection));
    for (const QString& statement : statements) {
        // Stops at the first statement that fails. Tables created before it stay in place.
        if (!query.exec(statement)) {
            *error = QStringLiteral("Could not prepare the user database: %1").arg(query.lastError().text());
            return false;
        }
    }
    return true;
}

// The sample accounts the README documents, made once per data folder.
void UserStore::seed()
{
    // Each account is added only when its realm and address are missing, so restarts keep any
    // password or profile changes made to it. The result of create is not checked.
    if (!exists(Realm::Site, QStringLiteral("ada@example.com"))) {
        create(Realm::Site, QStringLiteral("ada@example.com"), QStringLiteral("Croissant-2026"),
               QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Ada")},
                           {QStringLiteral("last_name"), QStringLiteral("Baker")},
                           {QStringLiteral("phone_number"), QStringLiteral("+44 20 7946 0101")},
                           {QStringLiteral("address"), QStringLiteral("12 Crumb Lane, Bristol")}});
    }
    if (!exists(Realm::Preview, QStringLiteral("builder@example.com"))) {
        create(Realm::Preview, QStringLiteral("builder@example.com"), QStringLiteral("Preview-2026"),
               QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Sam")}});
    }
}

bool UserStore::exists(Realm realm, const QString& email) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT 1 FROM accounts WHERE realm = ? AND email = ?"));
    query.addBindValue(realmValue(realm));
    query.addBindValue(email);
    // The comparison uses the column's NOCASE collation, so an address differing only in letter
    // case counts as existing. A failed query reads as not existing.
    return query.exec() && query.next();
}

std::optional<qint64> UserStore::create(Realm realm, const QString& email, const QString& password,
                                        const QJsonObject& profile)
{
    // Every account gets its own 16 random bytes of salt, so equal passwords still store different
    // hashes.
    const QByteArray salt = randomBytes(16);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral(
        "INSERT INTO accounts (realm, email, salt, password_hash, first_name, last_name, "
        "phone_number, address, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The bind order must match the column list: realm, email, salt, hash, the four profile
    // columns in fieldColumns order, then the two timestamps. A profile key that is absent is
    // stored as an empty string, not NULL. registration_type takes its default of 0.
    query.addBindValue(realmValue(realm));
    query.addBindValue(email);
    query.addBindValue(salt);
    query.addBindValue(passwordHash(password, salt));
    for (const QString& column : fieldColumns) {
        query.addBindValue(profile.value(column).toString());
    }
    const QString stamp = now();
    query.addBindValue(stamp);
    query.addBindValue(stamp);
    // Any failed insert gives an empty result. A clash with UNIQUE (realm, email) is the case the
    // header names.
    if (!query.exec()) {
        return std::nullopt;
    }
    return query.lastInsertId().toLongLong();
}

std::optional<qint64> UserStore::verify(Realm realm, const QString& email, const QString& password) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT id FROM accounts WHERE realm = ? AND email = ?"));
    query.addBindValue(realmValue(realm));
    query.addBindValue(email);
    // An unknown address and a wrong password both end in an empty result, so the caller cannot
    // tell them apart.
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    const qint64 id = query.value(0).toLongLong();
    if (!passwordMatches(id, password)) {
        return std::nullopt;
    }
    return id;
}

bool UserStore::passwordMatches(qint64 accountId, const QString& password) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT salt, password_hash FROM accounts WHERE id = ?"));
    query.addBindValue(accountId);
    if (!query.exec() || !query.next()) {
        return false;
    }
    // Hashes the given password with the stored salt and compares it with the stored hash. A
    // missing account gives false.
    return sameBytes(passwordHash(password, query.value(0).toByteArray()), query.value(1).toByteArray());
}

bool UserStore::setPassword(qint64 accountId, const QString& password)
{
    // A new salt is drawn on every change, so the old salt is never reused with the new password.
    const QByteArray salt = randomBytes(16);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(
        QStringLiteral("UPDATE accounts SET salt = ?, password_hash = ?, updated_at = ? WHERE id = ?"));
    query.addBindValue(salt);
    query.addBindValue(passwordHash(password, salt));
    query.addBindValue(now());
    query.addBindValue(accountId);
    // True only when exactly one row changed, so an unknown id gives false.
    return query.exec() && query.numRowsAffected() == 1;
}

std::optional<Account> UserStore::account(qint64 accountId) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(
        QStringLiteral("SELECT email, first_name, last_name, phone_number, address, registration_type, "
                       "created_at, updated_at FROM accounts WHERE id = ?"));
    query.addBindValue(accountId);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    // The indexes 0 to 7 follow the SELECT column order and must change with it.
    Account result;
    result.id = accountId;
    result.email = query.value(0).toString();
    result.firstName = query.value(1).toString();
    result.lastName = query.value(2).toString();
    result.phoneNumber = query.value(3).toString();
    result.address = query.value(4).toString();
    result.registrationType = query.value(5).toLongLong();
    result.createdAt = query.value(6).toString();
    result.updatedAt = query.value(7).toString();
    return result;
}

bool UserStore::updateProfile(qint64 accountId, const QJsonObject& fields)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    // All column updates share one transaction: either every given field changes or none does.
    db.transaction();
    for (const QString& column : fieldColumns) {
        // Only keys present in fields are written. A present but non-string value becomes an empty
        // string through toString. An id with no row updates nothing and still returns the commit
        // result.
        if (!fields.contains(column)) {
            continue;
        }
        QSqlQuery query(db);
        // The column name comes from the fixed list above, never from the request.
        query.prepare(QStringLiteral("UPDATE accounts SET %1 = ?, updated_at = ? WHERE id = ?").arg(column));
        query.addBindValue(fields.value(column).toString());
        query.addBindValue(now());
        query.addBindValue(accountId);
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

QString UserStore::issueToken(qint64 accountId)
{
    // 32 random bytes, hex-encoded into a 64-character token. Only its digest is stored, so the
    // returned string is the only copy.
    const QString token = QString::fromLatin1(randomBytes(32).toHex());
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT INTO tokens (digest, account_id) VALUES (?, ?)"));
    query.addBindValue(tokenDigest(token));
    query.addBindValue(accountId);
    return query.exec() ? token : QString();
}

// The join on realm means a token issued to a Preview account is not accepted for Site, and the
// reverse.
std::optional<qint64> UserStore::accountForToken(Realm realm, const QString& token) const
{
    // An empty token is rejected before any query runs.
    if (token.isEmpty()) {
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(
        QStringLiteral("SELECT accounts.id FROM tokens JOIN accounts ON accounts.id = tokens.account_id "
                       "WHERE tokens.digest = ? AND accounts.realm = ?"));
    query.addBindValue(tokenDigest(token));
    query.addBindValue(realmValue(realm));
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

void UserStore::revokeToken(const QString& token)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM tokens WHERE digest = ?"));
    query.addBindValue(tokenDigest(token));
    // The result is not checked. Revoking an unknown token deletes nothing.
    query.exec();
}

QStringList UserStore::bookmarks(qint64 accountId) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT post_id FROM bookmarks WHERE account_id = ? ORDER BY added DESC"));
    query.addBindValue(accountId);
    QStringList ids;
    // A failed query gives an empty list, the same as an account with no bookmarks.
    if (query.exec()) {
        while (query.next()) {
            ids.append(query.value(0).toString());
        }
    }
    return ids;
}

bool UserStore::addBookmarks(qint64 accountId, const QStringList& postIds)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    // A running counter keeps the order of one request's ids stable in the newest-first list.
    qint64 added = QDateTime::currentMSecsSinceEpoch() * 1000;
    for (const QString& id : postIds) {
        QSqlQuery query(db);
        query.prepare(
            QStringLiteral("INSERT OR IGNORE INTO bookmarks (account_id, post_id, added) VALUES (?, ?, ?)"));
        query.addBindValue(accountId);
        query.addBindValue(id);
        query.addBindValue(added++);
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool UserStore::removeBookmarks(qint64 accountId, const QStringList& postIds)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    for (const QString& id : postIds) {
        QSqlQuery query(db);
        // An id that is not bookmarked deletes nothing and does not count as a failure.
        query.prepare(QStringLiteral("DELETE FROM bookmarks WHERE account_id = ? AND post_id = ?"));
        query.addBindValue(accountId);
        query.addBindValue(id);
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace sample
