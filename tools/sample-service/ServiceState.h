#pragma once

#include "Credentials.h"
#include "RequestData.h"
#include "Routes.h"
#include "SiteContent.h"
#include "UserStore.h"

#include <QHttpServerResponse>
#include <functional>
#include <memory>
#include <optional>

namespace sample {

// What the service's routes share for the life of the server.
struct ServiceState {
    SiteContent site;
    UserStore users;
    std::unique_ptr<Credentials> credentials;
};

// The credentials a route asks for before its handler runs.
enum class Access {
    Client,          // the client id and secret
    Master,          // the client and a valid master token
    User,            // the client, a master token and a signed-in user's token
    PreviewOpen,     // administration base, anonymous
    PreviewSignedIn, // administration base: a preview sign-in token and the administration key
};

struct Caller {
    std::optional<qint64> account; // the signed-in user or builder, when the request names one
    QString token;
};

// Handlers get the request, the checked caller and the path's last segment for "/<arg>" routes.
using Handler = std::function<QHttpServerResponse(const RequestData&, const Caller&, const QString& id)>;

struct RouteEntry {
    QString path; // ending in "/<arg>" for a detail path
    QHttpServerRequest::Method method;
    Access access;
    Handler handler;
};

void serve(RouteContext& context, const std::shared_ptr<ServiceState>& state, RouteEntry entry);

void addContentRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state);
void addAccountRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state);
void addPreviewRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state);

} // namespace sample
