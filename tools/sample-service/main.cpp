#include "SampleServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

namespace {
// Signal handler: quitting makes QCoreApplication::exec return, so main ends normally.
void quitOnSignal(int)
{
    QCoreApplication::quit();
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zeph-sample-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the service's HTTP API, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on; 0 picks a free one."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    const QCommandLineOption data(
        QStringLiteral("data"), QStringLiteral("Folder for the service's own data."), QStringLiteral("dir"));
    const QCommandLineOption site(QStringLiteral("site"),
                                  QStringLiteral("Folder of the sample site's JSON files."),
                                  QStringLiteral("dir"), QStringLiteral(ZEPH_SAMPLE_SITE_DIR));
    const QCommandLineOption log(QStringLiteral("request-log"),
                                 QStringLiteral("Append every request as a JSON line to <file>."),
                                 QStringLiteral("file"));
    const QCommandLineOption tokenLifetime(QStringLiteral("token-lifetime"),
                                           QStringLiteral("Seconds a master token stays valid."),
                                           QStringLiteral("seconds"), QStringLiteral("2592000"));
    parser.addOptions({port, data, site, log, tokenLifetime});
    parser.process(application);

    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // toUInt fails on non-numeric text. The upper bound keeps the value within quint16 before the
    // cast below.
    if (!portOk || portNumber > 65535) {
        std::fprintf(stderr, "Invalid port: %s\n", qPrintable(parser.value(port)));
        return 2;
    }
    bool lifetimeOk = false;
    const qint64 lifetime = parser.value(tokenLifetime).toLongLong(&lifetimeOk);
    if (!lifetimeOk || lifetime < 1) {
        std::fprintf(stderr, "Invalid token lifetime: %s\n", qPrintable(parser.value(tokenLifetime)));
        return 2;
    }
    QString dataDir = parser.value(data);
    if (dataDir.isEmpty()) {
        // Without --data, the data goes in a subfolder of the platform's generic data location.
        dataDir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                      .filePath(QStringLiteral("zeph-sample-service"));
    }

    sample::SampleServer server({parser.value(site), dataDir, parser.value(log), lifetime});
    QString error;
    // A return value of 0 means the listen failed. Otherwise it is the real port, which matters
    // when 0 was asked for and a free port was picked.
    const quint16 bound = server.listen(quint16(portNumber), &error);
    if (bound == 0) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Listening on http://127.0.0.1:%u/\n", unsigned(bound));
    // Flushing right away makes the line visible even when stdout is piped and block-buffered.
    std::fflush(stdout);

    std::signal(SIGTERM, quitOnSignal);
    std::signal(SIGINT, quitOnSignal);
    return QCoreApplication::exec();
}
