// Runs one store action in its own process, for the tests that need a restart or a kill.
#include "Platform/Defaults/Defaults.h"
#include "Platform/Defaults/SecretStore.h"
#include "tests/Platform/Defaults/SampleValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>

using platform::Defaults;
using platform::SecretStore;

namespace {

// Writes every sample with set and the typed JSON with setJson, the same set the test reads back.
// Nothing here saves, so how the values reach the file depends on the mode that calls it.
void writeSamples(Defaults& defaults)
{
    const QVariantMap samples = defaultstest::sampleValues();
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        defaults.set(it.key(), it.value());
    }
    defaults.setJson(defaultstest::typedKey, defaultstest::sampleJson());
}

// Flushes after each line because the parent reads stdout through a pipe and may kill this process
// at any moment. Without the flush, "saved" lines could still be in the buffer when the process
// dies.
void printLine(const QByteArray& line)
{
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

// Runs until killed. It resumes from the stored round, or 0 when the file has none, so rounds keep
// rising across runs on one file. It prints a round only after synchronize reports that save
// succeeded.
[[noreturn]] void hammer(const QString& file, int size)
{
    Defaults defaults(file);
    qint64 round = defaults.integer(QStringLiteral("round")).value_or(0);
    for (;;) {
        ++round;
        // "big" is set before "round" in each cycle, so the reader can check that both values came
        // from the same save.
        defaults.set(QStringLiteral("big"), defaultstest::roundValue(round, size));
        defaults.set(QStringLiteral("round"), round);
        if (defaults.synchronize()) {
            printLine("saved " + QByteArray::number(round));
        }
    }
}

// A missing secret becomes JSON null, so the reading side can tell it apart from an empty string.
QJsonValue orNull(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

// The mode is the first argument and the file the second. QStringList::value returns an empty
// string for a missing argument, which matches no mode and ends with exit code 2.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString file = args.value(2);
    if (mode == QLatin1String("write-quit")) {
        // Never destroyed: only the flush on quit can save it.
        writeSamples(*new Defaults(file));
        // Posting the quit lets exec start and then return through the normal quit path.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (mode == QLatin1String("write-destroy")) {
        Defaults defaults(file);
        writeSamples(defaults);
        return 0;
    }
    if (mode == QLatin1String("hammer")) {
        // hammer never returns, so control cannot fall through to the modes below.
        hammer(file, args.value(3).toInt());
    }
    if (mode == QLatin1String("secret-write")) {
        SecretStore store(SecretStore::Backend::Keyring, file, QStringLiteral("zeph-test"));
        store.set(QStringLiteral("token"), QStringLiteral("pw-123"));
        store.set(QStringLiteral("gone"), QStringLiteral("x"));
        // Writing and then removing "gone" lets the read mode check that a removal reaches the
        // keyring.
        store.remove(QStringLiteral("gone"));
        return 0;
    }
    if (mode == QLatin1String("secret-read")) {
        SecretStore store(SecretStore::Backend::Keyring, file, QStringLiteral("zeph-test"));
        // "fileExists" shows whether the keyring backend also left a file at the given path.
        const QJsonObject result{
            {QStringLiteral("detected"), SecretStore::detectBackend() == SecretStore::Backend::Keyring
                                             ? QStringLiteral("keyring")
                                             : QStringLiteral("file")},
            {QStringLiteral("token"), orNull(store.value(QStringLiteral("token")))},
            {QStringLiteral("gone"), orNull(store.value(QStringLiteral("gone")))},
            {QStringLiteral("fileExists"), QFile::exists(file)}};
        printLine(QJsonDocument(result).toJson(QJsonDocument::Compact));
        return 0;
    }
    if (mode == QLatin1String("secret-shared")) {
        // shared() picks its backend itself, so the printed name tells which backend the
        // environment led to.
        SecretStore& store = SecretStore::shared();
        store.set(QStringLiteral("token"), QStringLiteral("shared-1"));
        printLine(store.backendName().toUtf8() + ' ' +
                  store.value(QStringLiteral("token")).value_or(QString()).toUtf8());
        return 0;
    }
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
