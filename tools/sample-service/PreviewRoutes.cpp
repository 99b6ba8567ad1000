/*
 * Registers the preview account routes: sign-in, sign-up, password reset, two provider sign-in
 * paths that always answer 500, the builder's app list and sign-out. The open routes use
 * Access::PreviewOpen and the last two use Access::PreviewSignedIn. Every answer goes through
 * reply::preview with a status and either a message or data. Sign-in and sign-up both end in
 * signedIn, which asks users for a session token, and logout passes the caller's token to
 * revokeToken. The app list is rebuilt from the site settings on each request, then filtered by
 * name and paged.
 */
#include "BuildSettings.h"
#include "Reply.h"
#include "ServiceState.h"

#include <QJsonArray>

namespace sample {

namespace {
using Method = QHttpServerRequest::Method;

// An empty token from issueToken is treated as failure and answers 500; otherwise the token goes
// back as a one-element array under "token".
QHttpServerResponse signedIn(ServiceState& state, qint64 builderId)
{
    const QString token = state.users.issueToken(builderId);
    if (token.isEmpty()) {
        return reply::preview(500, QStringLiteral("Could not sign in, please try again."));
    }
    return reply::preview(200, QStringLiteral("Signed in."), {{QStringLiteral("token"), QJsonArray{token}}});
}

// The builder account's apps: the build's own app and the connected sites, each with the client
// pair the service accepts for it.
QJsonArray builderApps(const QJsonObject& settings)
{
    QList<QPair<QString, QString>> pairs{
        {QString::fromLatin1(build::clientId), QString::fromLatin1(build::clientSecret)}};
    pairs += Credentials::connectedSites(settings);
    QJsonArray apps;
    // Ids count up from 101 and only index 0 is the build's own app. With two connected sites the
    // ids are 101, 102 and 103, and the last two are named Site 1 and Site 2.
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const bool own = i == 0;
        apps.append(QJsonObject{
            {QStringLiteral("id"), qint64(101 + i)},
            {QStringLiteral("user_id"), settings.value(QStringLiteral("user_id"))},
            {QStringLiteral("client_id"), pairs[i].first},
            {QStringLiteral("app_name"),
             own ? QStringLiteral("Crumb & Co. Bakery") : QStringLiteral("Crumb & Co. Site %1").arg(i)},
            {QStringLiteral("store_url"), QStringLiteral("https://crumb.example.com/")},
            {QStringLiteral("website_type"), 1},
            {QStringLiteral("version"), QStringLiteral("1.6.0")},
            {QStringLiteral("client_secret"), pairs[i].second},
            {QStringLiteral("image"), QStringLiteral("/images/logo.png")},
            {QStringLiteral("website_technology"), 4},
            {QStringLiteral("type_of_app"), own ? QStringLiteral("demo_app") : QStringLiteral("custom")}});
    }
    return apps;
}
} // namespace

void addPreviewRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state)
{
    ServiceState* s = state.get();
    serve(context, state,
          {QStringLiteral("/api/user/login"), Method::Post, Access::PreviewOpen,
           [s](const RequestData& request, const Caller&, const QString&) {
               // The email is trimmed but the password is used exactly as sent, so surrounding
               // spaces in a password matter.
               const auto id =
                   s->users.verify(Realm::Preview, request.text(QStringLiteral("email")).trimmed(),
                                   request.text(QStringLiteral("password")));
               if (!id) {
                   return reply::preview(401, QStringLiteral("These credentials do not match our records."));
               }
               return signedIn(*s, *id);
           }});
    serve(context, state,
          {QStringLiteral("/api/user/signup"), Method::Post, Access::PreviewOpen,
           [s](const RequestData& request, const Caller&, const QString&) {
               const QString email = request.text(QStringLiteral("email")).trimmed();
               const QString password = request.text(QStringLiteral("password"));
               auto refusal = [](const char* field, const QString& text) {
                   return reply::preview(400, QJsonObject{{QLatin1String(field), QJsonArray{text}}});
               };
               // Fields are checked in the order name, email, password, and only the first failure
               // is reported. The email check needs just an '@', and the length counts UTF-16 code
               // units.
               if (request.text(QStringLiteral("name")).trimmed().isEmpty()) {
                   return refusal("name", QStringLiteral("The name field is required."));
               }
               if (!email.contains(QLatin1Char('@'))) {
                   return refusal("email", QStringLiteral("The email must be a valid email address."));
               }
               if (password.size() < 8) {
                   return refusal("password", QStringLiteral("The password must be at least 8 characters."));
               }
               const auto id = s->users.create(
                   Realm::Preview, email, password,
                   {{QStringLiteral("first_name"), request.text(QStringLiteral("name")).trimmed()}});
               // Every failure to create is reported as a taken email, whatever its cause.
               if (!id) {
                   return refusal("email", QStringLiteral("The email has already been taken."));
               }
               return signedIn(*s, *id);
           }});
    serve(context, state,
          {QStringLiteral("/api/user/forgot-password"), Method::Post, Access::PreviewOpen,
           [](const RequestData& request, const Caller&, const QString&) {
               // No account lookup happens, so the same success answer is given whether or not the
               // address has an account.
               if (!request.text(QStringLiteral("email")).contains(QLatin1Char('@'))) {
                   return reply::preview(
                       400,
                       QJsonObject{{QStringLiteral("email"),
                                    QJsonArray{QStringLiteral("The email must be a valid email address.")}}});
               }
               return reply::preview(
                   200, QStringLiteral("If the address has an account, a reset link has been sent."));
           }});
    for (const auto& [path, name] :
         {std::pair{"/api/user/google", "Google"}, std::pair{"/api/user/apple", "Apple"}}) {
        const QString text =
            QStringLiteral("%1 sign-in is not available on this service.").arg(QLatin1String(name));
        // Without the provider there is no way to check the identity token, so nobody is signed in.
        serve(context, state,
              {QLatin1String(path), Method::Post, Access::PreviewOpen,
               [text](const RequestData&, const Caller&, const QString&) {
                   // Each provider path answers 500 with its own message and signs nobody in.
                   return reply::preview(500, text);
               }});
    }
    serve(context, state,
          {QStringLiteral("/api/user/user-app"), Method::Post, Access::PreviewSignedIn,
           [s](const RequestData& request, const Caller&, const QString&) {
               // An empty search matches every app, because QString::contains returns true for an
               // empty string.
               const QString search = request.text(QStringLiteral("search_field")).trimmed();
               QJsonArray matching;
               for (const QJsonValue& app : builderApps(s->site.settings())) {
                   if (app.toObject()
                           .value(QStringLiteral("app_name"))
                           .toString()
                           .contains(search, Qt::CaseInsensitive)) {
                       matching.append(app);
                   }
               }
               // A missing or zero page becomes 1, and limit is clamped to 1..100, so a missing
               // limit gives one app per page.
               const qint64 page =
                   qMax(qint64(1), request.params().value(QStringLiteral("page")).toVariant().toLongLong());
               const qint64 limit =
                   qBound(qint64(1), request.params().value(QStringLiteral("limit")).toVariant().toLongLong(),
                          qint64(100));
               // Page 3 with limit 2 gives an offset of 4 and a limit of 2. An empty slice answers
               // 201 with a message rather than an empty array.
               const QJsonArray slice = Paging{(page - 1) * limit, limit}.slice(matching);
               if (slice.isEmpty()) {
                   return reply::preview(201, QStringLiteral("No apps found."));
               }
               return reply::preview(200, slice);
           }});
    serve(context, state,
          {QStringLiteral("/api/user/logout"), Method::Post, Access::PreviewSignedIn,
           [s](const RequestData&, const Caller& caller, const QString&) {
               // Only the token this request was made with is passed to revokeToken.
               s->users.revokeToken(caller.token);
               return reply::preview(200, QStringLiteral("Signed out."));
           }});
}

} // namespace sample
