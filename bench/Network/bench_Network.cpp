// 1,000 sequential tag-list requests through ServiceManager (routing, headers, logging, decoding)
// against 1,000 bare QNetworkAccessManager GETs of the same URL, both to the sample service on
// loopback; prints both times and the overhead ratio.

#include "App/Content/Tag.h"
#include "App/Network/ServiceManager.h"
#include "App/Settings/StoredKeys.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>

using namespace app;

namespace {

constexpr int rounds = 1000;

qint64 timeServiceManager(int* failures)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        QEventLoop loop;
        ServiceManager::shared().request<TagList>(APIRouter::apiCMSGetAllTags(), [&](const auto& result, const auto&) {
            *failures += result.isSuccess() ? 0 : 1;
            loop.quit();
        });
        loop.exec();
    }
    return timer.nsecsElapsed();
}

qint64 timeBare(const APIRouter& router, int* failures)
{
    QNetworkAccessManager network;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        QNetworkRequest request(QUrl(router.url()));
        for (const auto& [name, value] : router.headers()) {
            request.setRawHeader(name, value);
        }
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        *failures += reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? 0 : 1;
        reply->readAll();
        reply->deleteLater();
    }
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    zephtest::TestHome home;
    QApplication app(argc, argv);
    zephtest::SampleService service;
    if (!service.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(service.error()));
        return 1;
    }
    UserDefaultsKeys::newBaseURL.set(service.apiBase());

    QEventLoop tokenLoop;
    ServiceManager::shared().request<Master>(APIRouter::apiCMSMaterToken(), [&](const auto& result, const auto&) {
        if (result.isSuccess()) {
            TypedDefaultsKeys::accessToken.write(*result.value().accessToken);
        }
        tokenLoop.quit();
    });
    tokenLoop.exec();

    // Run with standard error sent to /dev/null: the request service's console lines are part of
    // its cost, a terminal drawing them is not.
    int failures = 0;
    timeBare(APIRouter::apiCMSGetAllTags(), &failures); // warm-up: connections, caches
    const qint64 managed = timeServiceManager(&failures);
    const qint64 bare = timeBare(APIRouter::apiCMSGetAllTags(), &failures);
    std::printf("ServiceManager: %d requests in %.1f ms (%.3f ms each)\n", rounds, managed / 1e6, managed / 1e6 / rounds);
    std::printf("bare QNetworkAccessManager: %d requests in %.1f ms (%.3f ms each)\n", rounds, bare / 1e6,
                bare / 1e6 / rounds);
    std::printf("overhead: %.1f%% (ratio %.3f), failures: %d\n", (double(managed) / bare - 1.0) * 100.0,
                double(managed) / bare, failures);
    return failures == 0 ? 0 : 1;
}
