// Decoding the configuration document against a bare JSON parse of the same bytes, and reading an
// unchanged stored document against decoding it.
#include "App/Settings/AllSettingsReader.h"
#include "App/Settings/StoredKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

using namespace app;

namespace {

QByteArray fixture()
{
    // ZEPH_FIXTURES_DIR must expand to a string literal, which is joined with the path at compile
    // time.
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/settings/AppSettings.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing settings fixture");
    return file.readAll();
}

// The fixture grown to about a megabyte with many menu items and advertising placements.
QByteArray largeDocument(const QByteArray& base)
{
    QJsonObject document = QJsonDocument::fromJson(base).object();
    QJsonObject appearance = document.value(QStringLiteral("appearance")).toObject();
    QJsonObject sideMenu = appearance.value(QStringLiteral("side_menu")).toObject();
    const QJsonArray primary = sideMenu.value(QStringLiteral("primary_menu")).toArray();
    const QJsonArray placements = document.value(QStringLiteral("app_monetization_data")).toArray();
    QJsonArray manyItems;
    QJsonArray manyPlacements;
    // The size check serialises only the two growing arrays, not the whole document. Each pass
    // appends one more copy of the fixture's menu items and placements, so the final document
    // exceeds a megabyte by the rest of the fixture.
    while (QJsonDocument(QJsonObject{{QStringLiteral("a"), manyItems}, {QStringLiteral("b"), manyPlacements}})
               .toJson(QJsonDocument::Compact)
               .size() < 1000 * 1000) {
        for (const QJsonValue& item : primary)
            manyItems.append(item);
        for (const QJsonValue& placement : placements)
            manyPlacements.append(placement);
    }
    sideMenu.insert(QStringLiteral("primary_menu"), manyItems);
    appearance.insert(QStringLiteral("side_menu"), sideMenu);
    document.insert(QStringLiteral("appearance"), appearance);
    document.insert(QStringLiteral("app_monetization_data"), manyPlacements);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// Mean microseconds per run, over enough runs to fill about half a second.
double measure(const std::function<void()>& run)
{
    // One untimed run first, so one-time setup and cold caches stay out of the mean.
    run();
    QElapsedTimer timer;
    timer.start();
    qint64 runs = 0;
    // 500,000,000 ns is half a second. For example, 0.5 s over 2,500 runs reports a mean of 200
    // us.
    while (timer.nsecsElapsed() < 500'000'000) {
        run();
        ++runs;
    }
    return double(timer.nsecsElapsed()) / 1000.0 / double(runs);
}

void compareDecodeWithParse(QTextStream& out, const QString& name, const QByteArray& bytes)
{
    const double parse = measure([&] {
        // Failures abort through qFatal, so a broken input cannot show up as a fast timing.
        if (QJsonDocument::fromJson(bytes).isNull())
            qFatal("parse failed");
    });
    const double decode = measure([&] {
        if (!record::fromJsonBytes<AppSettings>(bytes))
            qFatal("decode failed");
    });
    // The decode figure includes its own parse, so the ratio is total cost over parse alone.
    out << name << " (" << bytes.size() << " bytes): parse " << parse << " us, parse and decode " << decode
        << " us, ratio " << decode / parse << " (goal: at most 2)\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberPrecision(4);

    const QByteArray base = fixture();
    compareDecodeWithParse(out, QStringLiteral("fixture"), base);
    compareDecodeWithParse(out, QStringLiteral("1 MB document"), largeDocument(base));

    QTemporaryDir dir;
    // A separate defaults file in a temporary directory keeps the benchmark away from the app's
    // stored settings.
    platform::Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    // Written through the typed key, so read() below decodes the same document as the fixture.
    TypedDefaultsKeys::allSettings.write(*record::fromJsonBytes<AppSettings>(base), defaults);
    AllSettingsReader reader(defaults);
    const double decode = measure([&] {
        if (!TypedDefaultsKeys::allSettings.read(defaults))
            qFatal("read failed");
    });
    // The reader is asked again and again while the stored document stays unchanged between calls.
    const double cached = measure([&] {
        if (!reader.settings().appID)
            qFatal("read failed");
    });
    // The speed-up is decode/cached: 300 us against 2 us prints 150 times.
    out << "stored document: decode " << decode << " us, unchanged read " << cached << " us, "
        << decode / cached << " times cheaper (goal: at least 100)\n";
    return 0;
}
