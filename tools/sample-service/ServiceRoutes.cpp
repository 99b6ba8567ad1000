/*
 * Registers the customer-content, account and administration routes over one shared ServiceState.
 * Each route runs the same steps before its handler: logging, a method check, a credential check
 * for its Access level, then a body check. The handler then gets the request, the caller and any
 * path segment. When the site content or the user store cannot be loaded, the group records the
 * error and registers nothing.
 */
#include "BuildSettings.h"
#include "Reply.h"
#include "SampleServer.h"
#include "ServiceState.h"

namespace sample {

namespace {
QString bearer(const QString& value)
{
    static const QString scheme = QStringLiteral("Bearer ");
    // The scheme is matched in any case and dropped. A value without it is used whole, so "bearer
    // abc" and "abc" both give "abc".
    return value.startsWith(scheme, Qt::CaseInsensitive) ? value.mid(scheme.size()).trimmed()
                                                         : value.trimmed();
}

// The refusal for a request that lacks what its route asks for, or nothing when it may go on;
// fills in the caller it found.
std::optional<QHttpServerResponse> refuse(ServiceState& state, Access access, const RequestData& request,
                                          Caller* caller)
{
    switch (access) {
    case Access::PreviewOpen:
        if (request.hasHeader("X-App-Demo-Token") &&
            request.header("X-App-Demo-Token") != QString::fromLatin1(build::demoToken)) {
            return reply::preview(401, QStringLiteral("The preview-mode token is not valid."));
        }
        return std::nullopt;
    case Access::PreviewSignedIn: {
        const QString authorization = request.header("Authorization");
        caller->token = bearer(authorization);
        // A preview account is looked up only when the header starts with "Bearer " in exactly
        // that case. Both the account and the key header must pass before the demo token is
        // checked.
        caller->account = authorization.startsWith(QLatin1String("Bearer "))
                              ? state.users.accountForToken(Realm::Preview, caller->token)
                              : std::nullopt;
        if (!caller->account || request.header("key") != QString::fromLatin1(build::adminKey)) {
            return reply::preview(401, QStringLiteral("Unauthorized access. Please sign in again."));
        }
        return refuse(state, Access::PreviewOpen, request, caller);
    }
    case Access::Client:
    case Access::Master:
    case Access::User:
        break;
    }
    // Every site level begins with the client check. The user token is then read for all three
    // levels, so Client and Master routes still see a signed-in account when one is sent.
    if (auto refusal = state.credentials->refuseClient(request)) {
        return refusal;
    }
    caller->token = bearer(request.header("Authorization"));
    caller->account = state.users.accountForToken(Realm::Site, caller->token);
    if (access == Access::Client) {
        return std::nullopt;
    }
    if (auto refusal = state.credentials->refuseMasterToken(request)) {
        return refusal;
    }
    if (access == Access::User && !caller->account) {
        return reply::message(401, QStringLiteral("Unauthorized user. Please sign in again."));
    }
    return std::nullopt;
}
} // namespace

void serve(RouteContext& context, const std::shared_ptr<ServiceState>& state, RouteEntry entry)
{
    // The lambda holds its own shared_ptr, so the state lives as long as any route using it.
    auto answer = [log = context.log, state, entry](const QHttpServerRequest& raw,
                                                    const QString& id) -> QHttpServerResponse {
        log(raw);
        const RequestData request(raw);
        if (request.method() != entry.method) {
            return reply::methodNotAllowed();
        }
        Caller caller;
        // Credentials are checked before the body, so an unauthorized request with a broken body
        // gets the credential refusal rather than 400.
        if (auto refusal = refuse(*state, entry.access, request, &caller)) {
            return std::move(*refusal);
        }
        if (request.bodyMalformed()) {
            return reply::message(400, QStringLiteral("The request body must be a JSON object."));
        }
        return entry.handler(request, caller, id);
    };
    if (entry.path.endsWith(QLatin1String("/<arg>"))) {
        // QHttpServer passes the "/<arg>" segment as the first argument; plain paths get an empty
        // id.
        context.server.route(entry.path, [answer](const QString& id, const QHttpServerRequest& request) {
            return answer(request, id);
        });
    } else {
        context.server.route(
            entry.path, [answer](const QHttpServerRequest& request) { return answer(request, QString()); });
    }
}

void addServiceRoutes(RouteContext& context)
{
    auto state = std::make_shared<ServiceState>();
    QString error;
    if (!state->site.load(context.options.siteDir, &error) ||
        !state->users.open(context.options.dataDir, &error)) {
        context.startupErrors.append(error);
        return;
    }
    // Built only after the site has loaded, since it reads the site settings.
    state->credentials =
        std::make_unique<Credentials>(state->site.settings(), context.options.tokenLifetimeSeconds);
    addContentRoutes(context, state);
    addAccountRoutes(context, state);
    addPreviewRoutes(context, state);
}

} // namespace sample
