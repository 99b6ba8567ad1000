#pragma once

#include "App/Network/APIRouter.h"
#include "App/Network/NetworkResult.h"
#include "App/Network/ResponseDecoding.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Net/HttpSession.h"

#include <QObject>
#include <variant>

namespace app {

// The one gateway to the service's API: turns an endpoint into a request on the shared session and
// every answer into a decoded record or a NetworkErrors value. Completions run once, on the main
// thread; nothing is resent on its own.
class ServiceManager : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ServiceManager)
public:
    // Milliseconds; the environment variable of this name shortens or lengthens the 25 s limit.
    static constexpr const char* timeoutVariable = "ZEPH_SERVICE_TIMEOUT_MS";

    static ServiceManager& shared();
    ~ServiceManager() override;

    platform::HttpSession& httpSession() { return m_session; }

    template <class T> void request(const APIRouter& router, RequestCompletion<T> completion);

    // Preview-mode entry: logs the exchange and hands the body (absent without an answer) to the reader.
    void previewRequest(const APIRouter& router,
                        std::function<void(const std::optional<QByteArray>&)> completion);

    // Sends `router` once more after a new master token, with the same completion. Sends once: the
    // completion decides what a second refusal means.
    template <class T>
    void retryAfterTokenRefresh(const NetworkResult<Master>& result, const APIRouter& router,
                                RequestCompletion<T> completion);

    // Sends `router`; a refused master token is renewed and the request repeated once.
    template <class T> void requestWithTokenRefresh(const APIRouter& router, RequestCompletion<T> completion);

    // What the response step decides before decoding: an error, or a body to decode.
    struct DecodeBody {
        QByteArray body;
    };
    using Outcome = std::variant<NetworkErrors, DecodeBody>;
    // Logs the exchange and the status line, applies the status rules, saves a dashboard answer.
    static Outcome responseOutcome(const platform::HttpResponse& response);

    template <class T>
    static NetworkResult<T> decodeBody(const std::optional<platform::SentRequest>& request,
                                       const QByteArray& body);

    static NetworkErrors errorFromBody(const QByteArray& body,
                                       const std::optional<platform::SentRequest>& request,
                                       const NetworkErrors& fallback);
    static NetworkErrors tokenErrorFromBody(const QByteArray& body,
                                            const std::optional<platform::SentRequest>& request);
    static NetworkErrors refusalFromBody(const QByteArray& body,
                                         const std::optional<platform::SentRequest>& request);

    // Writes a dashboard answer to "DashBoard.json" off the main thread.
    static void saveResponseData(const std::optional<QByteArray>& body);
    // Sets the crash context "CustomResponse" to the text and, when it is a JSON object, the masked request
    // body.
    static void updateCrashContext(const QString& text, const std::optional<platform::SentRequest>& request);

    // The default agent with the app's name (also in its Latin form) replaced by "App" and the bundle
    // identifier removed, so the agent does not name the customer.
    static QString userAgentFor(QString agent, const QString& appName, const QString& bundleIdentifier);

    // The request side of the latest request, and the request of the latest answer.
    QString lastPath() const { return m_lastPath; }
    platform::HttpMethod lastMethods() const { return m_lastMethods; }
    const std::optional<platform::SentRequest>& lastRequest() const { return m_lastRequest; }

private:
    ServiceManager();
    void send(const APIRouter& router, platform::HttpSession::Completion completion);

    platform::HttpSession m_session;
    QString m_lastPath;
    platform::HttpMethod m_lastMethods = platform::HttpMethod::Post;
    std::optional<QVariantMap> m_lastParameters;
    platform::ParameterEncoding m_lastEncoding = platform::ParameterEncoding::Json;
    platform::HttpHeaders m_lastHeaders;
    std::optional<platform::SentRequest> m_lastRequest;
};

template <class T>
NetworkResult<T> ServiceManager::decodeBody(const std::optional<platform::SentRequest>& request,
                                            const QByteArray& body)
{
    record::DecodeError error;
    if (std::optional<T> value = ResponseDecoding::decode<T>(body, error)) {
        return std::move(*value);
    }
    platform::Console::print(error.text());
    platform::Console::print((request ? request->url.toString() : QString()) +
                             QStringLiteral(" failed to decode the data"));
    platform::Console::print(
        QStringLiteral("The data couldn't be read because it isn't in the correct format."));
    return NetworkErrors(NetworkErrors::Case::CouldNotDecodeModel);
}

template <class T> void ServiceManager::request(const APIRouter& router, RequestCompletion<T> completion)
{
    m_lastPath = router.url();
    m_lastMethods = router.method();
    m_lastEncoding = router.encoding();
    m_lastParameters = router.parameters();
    m_lastHeaders = router.headers();
    send(router, [this, completion = std::move(completion)](const platform::HttpResponse& response) {
        m_lastRequest = response.request;
        Outcome outcome = responseOutcome(response);
        if (auto* error = std::get_if<NetworkErrors>(&outcome)) {
            completion(*error, std::nullopt);
            return;
        }
        NetworkResult<T> result = decodeBody<T>(response.request, std::get<DecodeBody>(outcome).body);
        completion(result, result.isSuccess() ? response.request : std::nullopt);
    });
}

template <class T>
void ServiceManager::retryAfterTokenRefresh(const NetworkResult<Master>& result, const APIRouter& router,
                                            RequestCompletion<T> completion)
{
    if (!result.isSuccess()) {
        completion(result.error(), std::nullopt);
        return;
    }
    const std::optional<QString>& token = result.value().accessToken;
    if (!token || token->isEmpty()) {
        completion(NetworkErrors::accessTokenMissing(QStringLiteral("The service sent no master token.")),
                   std::nullopt);
        return;
    }
    TypedDefaultsKeys::accessToken.write(*token);
    request<T>(router, std::move(completion));
}

template <class T>
void ServiceManager::requestWithTokenRefresh(const APIRouter& router, RequestCompletion<T> completion)
{
    request<T>(router, [this, router, completion](const NetworkResult<T>& result,
                                                  const std::optional<platform::SentRequest>& sent) {
        if (result.isSuccess() || result.error().errorCase() != NetworkErrors::Case::accessTokenMissing) {
            completion(result, sent);
            return;
        }
        request<Master>(APIRouter::apiCMSMaterToken(),
                        [this, router, completion](const NetworkResult<Master>& token, const auto&) {
                            retryAfterTokenRefresh<T>(token, router, completion);
                        });
    });
}

} // namespace app
