/*
 * Owns the process-wide HTTP session, sends routed requests through it and turns each response
 * into either an error or a body to decode. responseOutcome logs every exchange, maps the status
 * to an error, and for a 200 applies the coupon and dashboard handling chosen by the path. The
 * error routines share settle, which pulls out the server's message and, when the body yields one
 * or falls back, records it in the crash context together with the masked request body before the
 * error is returned.
 */
#include "App/Network/ServiceManager.h"

#include "App/Content/DiskCache.h"
#include "App/Network/CrashContext.h"
#include "App/Network/ErrorBody.h"
#include "App/Network/ResponseLog.h"
#include "Platform/Core/Masking.h"
#include "ZephBaseLibrary/Account/StringTransforms.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace app {

using platform::Console::print;

namespace {

int configuredTimeout()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(ServiceManager::timeoutVariable, &ok);
    // The environment value is used only when it is a positive integer; an unset, non-numeric,
    // zero or negative value falls back to the session default.
    return ok && value > 0 ? value : platform::HttpSession::defaultTimeoutMs;
}

// The platform's stand-in for a bundle identifier.
QString bundleIdentifier()
{
    return QCoreApplication::organizationDomain();
}

const QString noLongerAvailable = QStringLiteral("App is no longer available");

} // namespace

ServiceManager::ServiceManager()
{
    // Both timeouts get the same value, and the environment is read again for each call.
    m_session.setTransferTimeout(configuredTimeout());
    m_session.setRequestTimeout(configuredTimeout());
    m_session.setUserAgent(userAgentFor(platform::HttpSession::defaultUserAgent(),
                                        QCoreApplication::applicationName(), bundleIdentifier()));
    print(QStringLiteral("Service Manager is created"));
}

ServiceManager::~ServiceManager()
{
    print(QStringLiteral("Service Manager is destroyed"));
}

ServiceManager& ServiceManager::shared()
{
    // Created on first use and parented to the application object, so it is destroyed at shutdown
    // and prints its destruction line then.
    static ServiceManager* manager = [] {
        auto* made = new ServiceManager;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *manager;
}

QString ServiceManager::userAgentFor(QString agent, const QString& appName, const QString& bundleIdentifier)
{
    // Both the app name and its transformed Latin form are replaced by "App", so either spelling
    // is hidden if the agent contains it; the organization domain is then removed entirely.
    if (!appName.isEmpty()) {
        agent.replace(appName, QStringLiteral("App"));
        const QString latin = base::transformToLatinStripDiacritics(appName);
        if (!latin.isEmpty()) {
            agent.replace(latin, QStringLiteral("App"));
        }
    }
    if (!bundleIdentifier.isEmpty()) {
        agent.remove(bundleIdentifier);
    }
    return agent;
}

void ServiceManager::send(const APIRouter& router, platform::HttpSession::Completion completion)
{
    // The router supplies every part of the request, and the completion is handed to the session
    // unchanged.
    platform::HttpRequest request{router.method(), router.url(), router.parameters(), router.encoding(),
                                  router.headers()};
    m_session.send(request, std::move(completion));
}

void ServiceManager::previewRequest(const APIRouter& router,
                                    std::function<void(const std::optional<QByteArray>&)> completion)
{
    send(router, [completion = std::move(completion)](const platform::HttpResponse& response) {
        ResponseLog::printExchange(response);
        // A response without a status gives nullopt; any status, error statuses included, passes
        // its body through without decoding.
        completion(response.hasStatus() ? std::optional<QByteArray>(response.body) : std::nullopt);
    });
}

ServiceManager::Outcome ServiceManager::responseOutcome(const platform::HttpResponse& response)
{
    using Case = NetworkErrors::Case;
    ResponseLog::printExchange(response);
    // No status means no HTTP answer arrived; a timeout is printed but still reported as
    // NoStatusCode, because only a 408 yields RequestTimedOut.
    if (!response.hasStatus()) {
        if (response.error == platform::HttpError::Timeout) {
            print(QStringLiteral("Request timed out: ") + response.errorText);
        }
        return NetworkErrors(Case::NoStatusCode);
    }
    const int status = *response.status;
    const QByteArray& body = response.body;
    const auto& request = response.request;
    print(ResponseLog::statusLine(status));
    switch (status) {
    case 200:
        break;
    case 401:
        // With a stored access token, a 401 becomes LogoutUser; without one, the body's message or
        // SomethingWentWrong is returned instead.
        if (UserDefaultsKeys::userAccessToken.contains()) {
            return NetworkErrors(Case::LogoutUser);
        }
        return errorFromBody(body, request, Case::SomethingWentWrong);
    case 404:
        return errorFromBody(body, request, Case::NotFound);
    case 408:
        return NetworkErrors(Case::RequestTimedOut);
    case 419:
        return tokenErrorFromBody(body, request);
    case 420:
        return refusalFromBody(body, request);
    case 500:
        return errorFromBody(body, request, Case::InternalServerError);
    // Every other status, 204 and 403 among them, goes through the body with SomethingWentWrong as
    // the fallback.
    default:
        return errorFromBody(body, request, Case::SomethingWentWrong);
    }
    // A 200 with an empty body has nothing to decode and is reported as SomethingWentWrong.
    if (body.isEmpty()) {
        return NetworkErrors(Case::SomethingWentWrong);
    }
    // Only the path decides: a query value must not turn an answer into a coupon or dashboard answer.
    const QString path = request ? request->url.path() : QString();
    if (path.contains(QLatin1String("coupons"))) {
        // Coupon refusals arrive with status 200, so the body is checked for one before decoding,
        // and a refusal's error comes through errorFromBody.
        if (ErrorBody::isCouponRefusal(body)) {
            return errorFromBody(body, request, Case::SomethingWentWrong);
        }
        return DecodeBody{body};
    }
    if (path.contains(QLatin1String("async-dashboard"))) {
        // Dashboard answers are also written to the disk cache, and they are still handed on for
        // decoding as well.
        saveResponseData(body);
    }
    return DecodeBody{body};
}

namespace {

// The message an error body settles on, or the fallback text; both routines share it.
NetworkErrors settle(const QByteArray& body, const std::optional<platform::SentRequest>& request,
                     const std::function<NetworkErrors(const QString&)>& withMessage,
                     const std::optional<QString>& fallbackText, const NetworkErrors& notAnObject,
                     const NetworkErrors& fallback)
{
    // Example: a body of {"errors":[{"message":"Bad id"}]} records "Bad id" and returns
    // withMessage("Bad id"); a JSON array returns notAnObject and leaves the crash context
    // untouched.
    const ErrorBody::Outcome outcome = ErrorBody::errorMessage(body);
    if (const auto* message = std::get_if<QString>(&outcome)) {
        ServiceManager::updateCrashContext(*message, request);
        return withMessage(*message);
    }
    if (std::holds_alternative<ErrorBody::NotAnObject>(outcome)) {
        return notAnObject;
    }
    // When no message is usable, the fallback text, or else the fallback error's own message, goes
    // to the crash context.
    ServiceManager::updateCrashContext(fallbackText.value_or(fallback.message()), request);
    return fallback;
}

} // namespace

NetworkErrors ServiceManager::errorFromBody(const QByteArray& body,
                                            const std::optional<platform::SentRequest>& request,
                                            const NetworkErrors& fallback)
{
    // An empty body skips parsing and leaves the crash context untouched.
    if (body.isEmpty()) {
        return NetworkErrors(NetworkErrors::Case::SomethingWentWrong);
    }
    // A message found in the body becomes CustomError carrying the server's text; non-object JSON
    // always gives SomethingWentWrong, whatever fallback the caller passed.
    return settle(body, request, &NetworkErrors::CustomError, std::nullopt,
                  NetworkErrors(NetworkErrors::Case::SomethingWentWrong), fallback);
}

NetworkErrors ServiceManager::tokenErrorFromBody(const QByteArray& body,
                                                 const std::optional<platform::SentRequest>& request)
{
    if (body.isEmpty()) {
        return NetworkErrors(NetworkErrors::Case::SomethingWentWrong);
    }
    // A 419 with a body always ends in accessTokenMissing, carrying the server's text when there
    // is one and the fixed text otherwise; only an empty body gives SomethingWentWrong.
    const NetworkErrors fixed = NetworkErrors::accessTokenMissing(noLongerAvailable);
    return settle(body, request, &NetworkErrors::accessTokenMissing, noLongerAvailable, fixed, fixed);
}

NetworkErrors ServiceManager::refusalFromBody(const QByteArray& body,
                                              const std::optional<platform::SentRequest>& request)
{
    // Whatever the body holds, a refused client must stop the app, so this never falls back to another case.
    const NetworkErrors fixed = NetworkErrors::clientRefused(noLongerAvailable);
    if (body.isEmpty()) {
        return fixed;
    }
    return settle(body, request, &NetworkErrors::clientRefused, noLongerAvailable, fixed, fixed);
}

void ServiceManager::saveResponseData(const std::optional<QByteArray>& body)
{
    // When the body is absent, an error is logged and nothing is written to the cache.
    if (!body) {
        platform::Console::error(QStringLiteral("The data is empty"));
        return;
    }
    DiskCache::writeDashboard(*body);
}

void ServiceManager::updateCrashContext(const QString& text,
                                        const std::optional<platform::SentRequest>& request)
{
    // Each update replaces the whole "CustomResponse" context, so only the latest error's text and
    // request are kept.
    QVariantMap context{{QStringLiteral("Response"), text}};
    if (request && !request->body.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(request->body);
        // The request body is attached only when it parses as a JSON object, and only after
        // masking; any other body is left out.
        if (document.isObject()) {
            context.insert(QStringLiteral("RequestBody"),
                           platform::Masking::json(document.object()).toObject().toVariantMap());
        }
    }
    CrashContext::shared().setContext(QStringLiteral("CustomResponse"), context);
}

} // namespace app
