// Times the defaults store: many small writes with one save, and a large typed value.
#include "Platform/Defaults/Defaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

using platform::Defaults;

namespace {

void report(const char* what, qint64 nanoseconds)
{
    // Prints the label left-aligned in 56 columns and the time in microseconds with one decimal.
    std::printf("%-56s %12.1f us\n", what, double(nanoseconds) / 1e3);
}

// About `bytes` of JSON shaped like a list of post records.
QJsonArray largeRecordList(int bytes)
{
    QJsonArray posts;
    // The whole array is re-serialised before each batch of 50 records, so the list stops at the
    // first batch that reaches `bytes` and may overshoot by up to 50 records.
    for (int i = 0; QJsonDocument(posts).toJson(QJsonDocument::Compact).size() < bytes; ++i) {
        for (int j = 0; j < 50; ++j) {
            posts.append(QJsonObject{
                {QStringLiteral("id"), i * 50 + j},
                {QStringLiteral("title"), QStringLiteral("Post number %1").arg(i * 50 + j)},
                {QStringLiteral("excerpt"), QString(120, QLatin1Char('x'))},
                {QStringLiteral("tags"), QJsonArray{QStringLiteral("news"), QStringLiteral("shop")}},
                {QStringLiteral("isBookMarked"), j % 2 == 0}});
        }
    }
    return posts;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defaults.json"));
    QElapsedTimer timer;

    {
        Defaults defaults(file);
        timer.start();
        for (int i = 0; i < 1000; ++i) {
            defaults.set(QStringLiteral("key/%1").arg(i), QStringLiteral("value %1").arg(i));
        }
        // The write time is taken before synchronize, so the two reports separate in-memory writes
        // from the save to disk.
        const qint64 writes = timer.nsecsElapsed();
        defaults.synchronize();
        report("1,000 key writes", writes);
        // This figure is cumulative: the writes plus synchronize.
        report("1,000 key writes and synchronize", timer.nsecsElapsed());
    }

    const QJsonArray posts = largeRecordList(200 * 1024);
    const qsizetype size = QJsonDocument(posts).toJson(QJsonDocument::Compact).size();
    {
        // Reopens the same file, which still holds the 1,000 keys from the first block; hence the
        // "1,000 keys + 200 KB" label below.
        Defaults defaults(file);
        timer.start();
        defaults.setJson(QStringLiteral("allSettings"), posts);
        defaults.synchronize();
        report("write and save a 200 KB typed value", timer.nsecsElapsed());
    }
    timer.start();
    // Only the constructor is timed, on a file holding both the keys and the large value.
    Defaults reopened(file);
    report("open the store holding it (1,000 keys + 200 KB)", timer.nsecsElapsed());

    const int reads = 100;
    timer.start();
    qsizetype items = 0;
    for (int i = 0; i < reads; ++i) {
        // Counts the records on every read, so the exit status can check that each read returned
        // all of them.
        items += reopened.json(QStringLiteral("allSettings"))->toArray().size();
    }
    report("read of the 200 KB typed value (mean of 100)", timer.nsecsElapsed() / reads);

    // What a reader that decodes the value into records pays on top: every field visited.
    timer.start();
    qsizetype fields = 0;
    for (int i = 0; i < reads; ++i) {
        for (const QJsonValue& post : reopened.json(QStringLiteral("allSettings"))->toArray()) {
            const QJsonObject record = post.toObject();
            for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
                // Touching and counting each field's value gives the loop real work per field.
                fields += it.value().isUndefined() ? 0 : 1;
            }
        }
    }
    report("read and visit every field of it (mean of 100)", timer.nsecsElapsed() / reads);
    std::printf("typed value: %lld bytes of JSON, %lld records, %lld fields\n", qlonglong(size),
                qlonglong(items / reads), qlonglong(fields / reads));
    // Exits with 1 if the 100 reads together returned any number of records other than 100 times
    // the number written.
    return items == qsizetype(posts.size()) * reads ? 0 : 1;
}
