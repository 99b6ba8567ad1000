/*
 * Keeps app settings in memory and persists them to one JSON file shaped as {"format": 1,
 * "values": {...}}, with each value in DefaultsCodec's tagged form. The constructor loads through
 * ProtectedFile and takes the values only when every one of them decodes. set normalises a value
 * through an encode and decode round trip, and then store records it, bumps its version, schedules
 * a save and emits changed. Saves happen on a 100 ms single-shot timer, on application quit, on
 * destruction and on synchronize, and are refused while an unreadable file is still in place.
 */
#include "Platform/Defaults/Defaults.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Defaults/DefaultsCodec.h"
#include "Platform/Defaults/ProtectedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <atomic>

namespace platform {

namespace {

const QString what = QStringLiteral("Defaults file");
const QString formatField = QStringLiteral("format");
const QString valuesField = QStringLiteral("values");
constexpr int format = 1;
constexpr int saveDelayMs = 100;

// Shared by every store, so a version is never reused for a key, not even across stores.
std::atomic<quint64> lastVersion{0};

QString decodeFile(const QJsonObject& file, QVariantMap* values)
{
    // A file with another format number, or without a values object, is reported as a problem, so
    // load moves it aside and the store starts empty.
    if (file.value(formatField).toInt() != format || !file.value(valuesField).isObject()) {
        return QStringLiteral("unknown layout");
    }
    const QJsonObject stored = file.value(valuesField).toObject();
    // One unreadable value rejects the whole file, and the constructor keeps the values only when
    // no problem is returned.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const auto value = DefaultsCodec::decode(it.value());
        if (!value) {
            return QStringLiteral("the value of \"%1\" is unreadable").arg(it.key());
        }
        values->insert(it.key(), *value);
    }
    return {};
}

template <typename T> std::optional<T> ofType(const QVariant& value)
{
    // The type must match exactly, so integer() on a key holding a double gives nothing. set
    // stores every integer kind as qint64, so a value set as int still reads back through
    // integer().
    if (value.metaType() != QMetaType::fromType<T>()) {
        return std::nullopt;
    }
    return value.value<T>();
}

} // namespace

Defaults& Defaults::standard()
{
    static Defaults instance(QDir(AppPaths::dataDir()).filePath(QStringLiteral("defaults.json")));
    return instance;
}

Defaults::Defaults(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    const auto loaded = ProtectedFile::load(m_filePath, what, [this](const QJsonObject& file) {
        QVariantMap values;
        const QString problem = decodeFile(file, &values);
        if (problem.isEmpty()) {
            m_values = values;
        }
        return problem;
    });
    // False only when an unreadable file could not be moved aside. synchronize then refuses to
    // save rather than replace that file.
    m_writable = loaded.writable;
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &Defaults::synchronize);
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &Defaults::synchronize);
    }
}

Defaults::~Defaults()
{
    synchronize();
}

QString Defaults::filePath() const
{
    return m_filePath;
}

void Defaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // Kept in memory in the form a restart reads back, so a value never changes kind later.
    const auto encoded = DefaultsCodec::encode(value);
    // For example, set(key, 5) holds an int, encode writes {"kind":"integer","value":"5"} and
    // decode gives back a qint64, so integer(key) finds it. In the same way a QStringList comes
    // back as a QVariantList and a float as a double. A type that encode does not know keeps the
    // old value and emits nothing.
    const auto normalised = encoded ? DefaultsCodec::decode(*encoded) : std::nullopt;
    if (!normalised) {
        Console::error(
            QStringLiteral("Defaults: a value of type %1 cannot be stored under \"%2\"; kept the old value")
                .arg(QString::fromLatin1(value.typeName()), key));
        return;
    }
    store(key, *normalised);
}

QVariant Defaults::value(const QString& key) const
{
    return m_values.value(key);
}

std::optional<QString> Defaults::string(const QString& key) const
{
    return ofType<QString>(value(key));
}

bool Defaults::boolean(const QString& key, bool fallback) const
{
    return ofType<bool>(value(key)).value_or(fallback);
}

std::optional<qint64> Defaults::integer(const QString& key) const
{
    return ofType<qint64>(value(key));
}

std::optional<double> Defaults::number(const QString& key) const
{
    return ofType<double>(value(key));
}

std::optional<QDateTime> Defaults::date(const QString& key) const
{
    return ofType<QDateTime>(value(key));
}

std::optional<QByteArray> Defaults::data(const QString& key) const
{
    return ofType<QByteArray>(value(key));
}

QVariantList Defaults::list(const QString& key) const
{
    return ofType<QVariantList>(value(key)).value_or(QVariantList());
}

QVariantMap Defaults::map(const QString& key) const
{
    return ofType<QVariantMap>(value(key)).value_or(QVariantMap());
}

void Defaults::setJson(const QString& key, const QJsonValue& value)
{
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    store(key, QVariant::fromValue(value));
}

std::optional<QJsonValue> Defaults::json(const QString& key) const
{
    return ofType<QJsonValue>(value(key));
}

bool Defaults::contains(const QString& key) const
{
    return m_values.contains(key);
}

void Defaults::remove(const QString& key)
{
    // Removing an absent key changes nothing: there is no version bump, no save and no signal.
    if (m_values.remove(key) == 0) {
        return;
    }
    m_versions.insert(key, ++lastVersion);
    scheduleSave();
    Q_EMIT changed(key);
}

QStringList Defaults::keys() const
{
    return m_values.keys();
}

quint64 Defaults::version(const QString& key) const
{
    return m_versions.value(key, 0);
}

bool Defaults::synchronize()
{
    m_saveTimer.stop();
    if (!m_dirty) {
        return true;
    }
    if (!m_writable) {
        Console::error(QStringLiteral("Defaults: not saved, %1 could not be read and is still in place")
                           .arg(m_filePath));
        return false;
    }
    QJsonObject stored;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // The dereference relies on every held value being one that encode accepts. Each value
        // comes from decode, from set's round trip, or from setJson with a defined JSON value.
        stored.insert(it.key(), *DefaultsCodec::encode(it.value()));
    }
    const QJsonObject file{{formatField, format}, {valuesField, stored}};
    if (!ProtectedFile::save(m_filePath, file, what)) {
        return false;
    }
    // Left dirty on failure, so the next write, quit or destruction tries again.
    m_dirty = false;
    return true;
}

void Defaults::store(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    m_versions.insert(key, ++lastVersion);
    scheduleSave();
    Q_EMIT changed(key);
}

void Defaults::scheduleSave()
{
    m_dirty = true;
    // An active timer is not restarted, so a stream of writes is saved 100 ms after the first
    // write, not after the last.
    if (!m_saveTimer.isActive()) {
        m_saveTimer.start();
    }
}

} // namespace platform
