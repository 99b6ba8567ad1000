#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <optional>

namespace platform {

// The key-value store the app keeps between runs (the stand-in for the phone's defaults).
//
// Plain values are strings, flags, integers, doubles, dates, raw data, lists and maps (as QVariant);
// typed keys hold one JSON value each, written and read through a record's own coder. Any text can
// be a key. Writes are kept in memory and saved together shortly after (and on quit and on
// `synchronize()`), to one file written atomically (temporary file, then rename) with mode 0600 in a
// 0700 folder. A file that cannot be read is moved aside with a console line and the store starts
// empty; it is never overwritten in place. Main thread only.
class Defaults : public QObject {
    Q_OBJECT
public:
    // The app's standard store, a file in AppPaths::dataDir().
    static Defaults& standard();

    explicit Defaults(const QString& filePath, QObject* parent = nullptr);
    ~Defaults() override; // saves pending writes

    QString filePath() const;

    // Plain values. Reading a key of another kind gives the fallback.
    void set(const QString& key, const QVariant& value);
    QVariant value(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    bool boolean(const QString& key, bool fallback = false) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    QVariantList list(const QString& key) const;
    QVariantMap map(const QString& key) const;

    // Typed keys: one JSON value per key.
    void setJson(const QString& key, const QJsonValue& value);
    std::optional<QJsonValue> json(const QString& key) const;

    bool contains(const QString& key) const;
    void remove(const QString& key);
    QStringList keys() const;

    // A number that changes with every write or removal of the key, so readers can keep a decoded
    // copy and know when it is stale. 0 for a key that was never written in this run.
    quint64 version(const QString& key) const;

    // Saves pending writes now; false (with a console line) when the file could not be written.
    bool synchronize();

Q_SIGNALS:
    void changed(const QString& key);

private:
    void store(const QString& key, const QVariant& value);
    void scheduleSave();

    QString m_filePath;
    QVariantMap m_values; // typed keys hold a QJsonValue
    QHash<QString, quint64> m_versions;
    QTimer m_saveTimer;
    bool m_dirty = false;
    bool m_writable = true;
};

} // namespace platform
