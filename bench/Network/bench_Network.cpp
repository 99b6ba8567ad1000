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

// Total timed requests per side; main splits them into batches.
constexpr int rounds = 1000;

// Each request runs its own nested event loop, so requests go one at a time and each timing covers
// the full round trip plus ServiceManager's handling.
qint64 timeServiceManager(int count, int* failures)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QEventLoop loop;
        ServiceManager::shared().request<TagList>(APIRouter::apiCMSGetAllTags(),
                                                  [&](const auto& result, const auto&) {
                                                      *failures += result.isSuccess() ? 0 : 1;
                                                      loop.quit();
                                                  });
        loop.exec();
    }
    return timer.nsecsElapsed();
}

// The baseline sends the router's URL and headers straight through QNetworkAccessManager, checks
// only the status code and decodes nothing.
qint64 timeBare(QNetworkAccessManager& network, const APIRouter& router, int count, int* failures)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        // url() and headers() are called every round, so their cost is in the bare time as well.
        QNetworkRequest request(QUrl(router.url()));
        for (const auto& [name, value] : router.headers()) {
            request.setRawHeader(name, value);
        }
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        *failures += reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? 0 : 1;
        // The body is read so both sides receive every byte; deleteLater frees the reply on a
        // later event-loop pass.
        reply->readAll();
        reply->deleteLater();
    }
    return timer.nsecsElapsed();
}

// The in-process steps alone, to see where an overhead comes from.
template <class Step> double microsPerRound(Step step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        step();
    }
    // Nanoseconds become microseconds per call: 2,000,000 ns over 1,000 rounds gives 2.0.
    return timer.nsecsElapsed() / 1e3 / rounds;
}

// Times each in-process step on one captured response, so the per-request overhead can be split
// between URL, headers, response handling and decoding without the network.
void printSteps(const platform::HttpResponse& sample)
{
    const APIRouter router = APIRouter::apiCMSGetAllTags();
    std::printf("steps (us each): url %.1f, headers %.1f, response step %.1f, decoding %.1f\n",
                microsPerRound([&] { (void)router.url(); }), microsPerRound([&] { (void)router.headers(); }),
                microsPerRound([&] { (void)ServiceManager::responseOutcome(sample); }), microsPerRound([&] {
                    (void)ServiceManager::decodeBody<TagList>(sample.request, sample.body);
                }));
}

} // namespace

int main(int argc, char* argv[])
{
    // Declared before the application and the service, so it is destroyed after both.
    zephtest::TestHome home;
    QApplication app(argc, argv);
    zephtest::SampleService service;
    if (!service.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(service.error()));
        return 1;
    }
    // Points the app's base URL at the local sample service, so ServiceManager's routes resolve to
    // loopback.
    UserDefaultsKeys::newBaseURL.set(service.apiBase());

    // A token is requested and stored first, so the timed tag requests run with it stored.
    QEventLoop tokenLoop;
    ServiceManager::shared().request<Master>(
        APIRouter::apiCMSMaterToken(), [&](const auto& result, const auto&) {
            if (result.isSuccess()) {
                TypedDefaultsKeys::accessToken.write(*result.value().accessToken);
            }
            tokenLoop.quit();
        });
    tokenLoop.exec();

    // Run with standard error sent to /dev/null: the request service's console lines are part of
    // its cost, a terminal drawing them is not.
    int failures = 0;
    QNetworkAccessManager network;
    std::optional<platform::HttpResponse> sample;
    QEventLoop sampleLoop;
    // One raw response is captured through ServiceManager's HTTP session for printSteps to replay.
    ServiceManager::shared().httpSession().send(
        {platform::HttpMethod::Get, APIRouter::apiCMSGetAllTags().url(), std::nullopt,
         platform::ParameterEncoding::Url, APIRouter::apiCMSGetAllTags().headers()},
        [&](const platform::HttpResponse& response) {
            sample = response;
            sampleLoop.quit();
        });
    sampleLoop.exec();
    timeBare(network, APIRouter::apiCMSGetAllTags(), 100, &failures); // warm-up: connections, caches
    timeServiceManager(100, &failures);
    // Alternating batches, so a change in the machine's load falls on both sides alike.
    constexpr int batches = 10;
    qint64 managed = 0;
    qint64 bare = 0;
    for (int batch = 0; batch < batches; ++batch) {
        // Each batch sends rounds/batches, that is 100 requests, per side, 1,000 per side in
        // total.
        managed += timeServiceManager(rounds / batches, &failures);
        bare += timeBare(network, APIRouter::apiCMSGetAllTags(), rounds / batches, &failures);
    }
    std::printf("ServiceManager: %d requests in %.1f ms (%.3f ms each)\n", rounds, managed / 1e6,
                managed / 1e6 / rounds);
    std::printf("bare QNetworkAccessManager: %d requests in %.1f ms (%.3f ms each)\n", rounds, bare / 1e6,
                bare / 1e6 / rounds);
    // The overhead is managed/bare − 1: 1.2 s managed against 1.0 s bare prints 20.0% (ratio
    // 1.200).
    std::printf("overhead: %.1f%% (ratio %.3f), failures: %d\n", (double(managed) / bare - 1.0) * 100.0,
                double(managed) / bare, failures);
    printSteps(*sample);
    // Failures from the warm-up rounds also make the exit status 1.
    return failures == 0 ? 0 : 1;
}
