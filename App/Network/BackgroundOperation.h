#pragma once

#include "App/Network/ServiceManager.h"
#include "Platform/Core/MainQueue.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QSemaphore>

namespace app {

// How a background call's answer reads, before decoding: logged like every answer, with a simpler
// status rule (only 200 can succeed) that leaves the request service's last-request fields alone.
ServiceManager::Outcome backgroundOutcome(const platform::HttpResponse& response);
// The decoded record as one console line, sensitive fields masked.
void printDecoded(const QJsonValue& value);

// One endpoint call run from an operation queue (a QThreadPool). The request goes out on the main
// thread through the request service's session; the operation stays running until its completion
// has run, so operations queued after it see the answer's effects.
template <class T> class BackgroundRequest : public QRunnable {
public:
    using Completion = std::function<void(const NetworkResult<T>&)>;

    BackgroundRequest(APIRouter router, Completion completion)
        : router(std::move(router))
        , completion(std::move(completion))
    {
    }

    APIRouter router;
    Completion completion;

    void run() override { main(); }

    void main()
    {
        QSemaphore done;
        platform::MainQueue::async(QCoreApplication::instance(), [this, &done] { send(&done); });
        // Bounded, so a run that ends before the answer cannot hold the queue's thread forever.
        const int limit = ServiceManager::shared().httpSession().requestTimeout() + 5000;
        done.tryAcquire(1, limit);
    }

private:
    void send(QSemaphore* done)
    {
        platform::HttpRequest request{router.method(), router.url(), router.parameters(), router.encoding(),
                                      router.headers()};
        ServiceManager::shared().httpSession().send(request,
                                                    [this, done](const platform::HttpResponse& response) {
                                                        finish(response);
                                                        done->release();
                                                    });
    }

    void finish(const platform::HttpResponse& response)
    {
        ServiceManager::Outcome outcome = backgroundOutcome(response);
        if (!completion) {
            return;
        }
        if (auto* error = std::get_if<NetworkErrors>(&outcome)) {
            completion(*error);
            return;
        }
        record::DecodeError error;
        if (std::optional<T> value =
                ResponseDecoding::decode<T>(std::get<ServiceManager::DecodeBody>(outcome).body, error)) {
            printDecoded(record::toJsonValue(*value));
            completion(std::move(*value));
            return;
        }
        platform::Console::print(QStringLiteral("Request URL : ") + (response.request
                                                                         ? response.request->url.toString()
                                                                         : QStringLiteral("No url")));
        completion(NetworkErrors(NetworkErrors::Case::CouldNotDecodeModel));
    }
};

template <class T> class BackgroundOperation : public BackgroundRequest<T> {
public:
    BackgroundOperation(T model, APIRouter router, typename BackgroundRequest<T>::Completion completion)
        : BackgroundRequest<T>(std::move(router), std::move(completion))
        , model(std::move(model))
    {
    }
    T model;
};

template <class T> class BackgroundApiOperation : public BackgroundRequest<T> {
public:
    BackgroundApiOperation(std::optional<T> model, APIRouter router,
                           typename BackgroundRequest<T>::Completion completion)
        : BackgroundRequest<T>(std::move(router), std::move(completion))
        , model(std::move(model))
    {
    }
    std::optional<T> model;
};

} // namespace app
