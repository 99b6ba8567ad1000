/*
 * Registers the account HTTP routes of the sample service: e-mail lookup, login, registration,
 * lost password, profile read and update, password change, logout, and bookmark listing, adding
 * and removal. Each route is given to serve with a path, method, access level and a handler
 * lambda. Handlers read fields from RequestData, check them, call the users store or site held in
 * ServiceState, and build the answer with the reply helpers. Helpers in the anonymous namespace
 * build the user JSON, the token answer and the checked post id list that several handlers share.
 */
#include "Reply.h"
#include "ServiceState.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace sample {

namespace {
using Method = QHttpServerRequest::Method;

// Shared by register and change-password; QString::size counts UTF-16 code units, so a character
// outside the Basic Multilingual Plane counts as two toward this minimum.
constexpr int minimumPasswordLength = 6;

bool plausibleEmail(const QString& email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(email).hasMatch();
}

QJsonObject userJson(const Account& account, const QStringList& bookmarks)
{
    // Bookmarks are passed in separately from Account and sent as a JSON array of post id texts
    // under "bookmarked_posts".
    return QJsonObject{{QStringLiteral("email_address"), account.email},
                       {QStringLiteral("first_name"), account.firstName},
                       {QStringLiteral("last_name"), account.lastName},
                       {QStringLiteral("phone_number"), account.phoneNumber},
                       {QStringLiteral("address"), account.address},
                       {QStringLiteral("created_at"), account.createdAt},
                       {QStringLiteral("updated_at"), account.updatedAt},
                       {QStringLiteral("registration_type"), account.registrationType},
                       {QStringLiteral("bookmarked_posts"), QJsonArray::fromStringList(bookmarks)}};
}

QHttpServerResponse profile(const ServiceState& state, qint64 accountId, const QString& message)
{
    // An id that no longer resolves to an account gets a 401 asking to sign in again rather than
    // an empty profile.
    const auto account = state.users.account(accountId);
    if (!account) {
        return reply::message(401, QStringLiteral("Unauthorized user. Please sign in again."));
    }
    return reply::json(
        QJsonObject{{QStringLiteral("message"), message},
                    {QStringLiteral("user"), userJson(*account, state.users.bookmarks(accountId))}});
}

QHttpServerResponse tokenAnswer(ServiceState& state, qint64 accountId)
{
    const QString token = state.users.issueToken(accountId);
    // An empty token means issueToken failed, so no token answer is sent.
    if (token.isEmpty()) {
        return reply::message(500, QStringLiteral("Could not sign in, please try again."));
    }
    // expires_in is a fixed 365 * 24 * 3600 = 31,536,000 seconds.
    return reply::json(QJsonObject{{QStringLiteral("access_token"), token},
                                   {QStringLiteral("expires_in"), 365 * 24 * 3600},
                                   {QStringLiteral("token_type"), QStringLiteral("Bearer")}});
}

// "post_ids": a non-empty list of texts; empty with the message in error otherwise.
QStringList postIds(const RequestData& request, QString* error)
{
    const QJsonValue value = request.params().value(QStringLiteral("post_ids"));
    QStringList ids;
    // A missing or non-array "post_ids" gives an empty array here, so ids stays empty and the
    // error is set.
    for (const QJsonValue& id : value.toArray()) {
        // One bad entry clears everything collected so far, so the whole request is rejected
        // rather than partly applied: ["a", 3] and ["a", ""] both yield an empty list and the
        // error.
        if (!id.isString() || id.toString().isEmpty()) {
            ids.clear();
            break;
        }
        ids.append(id.toString());
    }
    if (ids.isEmpty()) {
        *error = QStringLiteral("\"post_ids\" must be a list of post ids.");
    }
    return ids;
}
} // namespace

void addAccountRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state)
{
    // The lambdas capture this raw pointer, not the shared_ptr, so they hold no reference on the
    // state themselves.
    ServiceState* s = state.get();
    serve(context, state,
          {QStringLiteral("/api/verify-user"), Method::Post, Access::Client,
           [s](const RequestData& request, const Caller&, const QString&) {
               const QString email = request.text(QStringLiteral("email_address")).trimmed();
               if (!plausibleEmail(email)) {
                   return reply::invalid(QStringLiteral("Please enter a valid e-mail address."));
               }
               // Only site-realm accounts are looked up. "status" is true for a known address and
               // false for a new one.
               const bool known = s->users.exists(Realm::Site, email);
               return reply::json(
                   QJsonObject{{QStringLiteral("message"),
                                known ? QStringLiteral("User found.") : QStringLiteral("New user.")},
                               {QStringLiteral("status"), known}});
           }});
    serve(context, state,
          {QStringLiteral("/api/login"), Method::Post, Access::Client,
           [s](const RequestData& request, const Caller&, const QString&) {
               // Going through toVariant lets both the number 0 and the text "0" pass as a plain
               // sign-in. A missing or null field gives an empty text and is also accepted, while
               // any other value, such as true, is refused.
               const QString type =
                   request.params().value(QStringLiteral("login_type")).toVariant().toString();
               if (!type.isEmpty() && type != QLatin1String("0")) {
                   return reply::message(422,
                                         QStringLiteral("Social sign-in is not available on this service."));
               }
               // The e-mail address is trimmed, but the password is checked exactly as sent.
               const auto id =
                   s->users.verify(Realm::Site, request.text(QStringLiteral("email_address")).trimmed(),
                                   request.text(QStringLiteral("password")));
               if (!id) {
                   return reply::message(400, QStringLiteral("Username or password is incorrect."));
               }
               return tokenAnswer(*s, *id);
           }});
    serve(context, state,
          {QStringLiteral("/api/register"), Method::Post, Access::Client,
           [s](const RequestData& request, const Caller&, const QString&) {
               const QString email = request.text(QStringLiteral("email_address")).trimmed();
               const QString password = request.text(QStringLiteral("password"));
               if (!plausibleEmail(email)) {
                   return reply::invalid(QStringLiteral("Please enter a valid e-mail address."));
               }
               // The length check runs on the untrimmed password, so leading and trailing spaces
               // count toward the minimum.
               if (password.size() < minimumPasswordLength) {
                   return reply::invalid(QStringLiteral("The password must have at least %1 characters.")
                                             .arg(minimumPasswordLength));
               }
               // Any failure of create is answered as an already-registered address.
               const auto id = s->users.create(Realm::Site, email, password);
               if (!id) {
                   return reply::invalid(QStringLiteral("This e-mail address is already registered."));
               }
               return tokenAnswer(*s, *id);
           }});
    serve(context, state,
          {QStringLiteral("/api/lost-password"), Method::Post, Access::Client,
           [](const RequestData& request, const Caller&, const QString&) {
               // This route reads the field "email", not "email_address", and never touches the
               // users store.
               if (!plausibleEmail(request.text(QStringLiteral("email")).trimmed())) {
                   return reply::invalid(QStringLiteral("Please enter a valid e-mail address."));
               }
               // The same answer for known and unknown addresses: it tells nobody who has an account.
               return reply::text(
                   QStringLiteral("If an account exists for this address, a reset link is on its way."));
           }});
    serve(context, state,
          {QStringLiteral("/api/user/profile"), Method::Get, Access::User,
           [s](const RequestData&, const Caller& caller, const QString&) {
               // caller.account is dereferenced without a check, as in every Access::User handler
               // below.
               return profile(*s, *caller.account, QStringLiteral("User profile."));
           }});
    serve(context, state,
          {QStringLiteral("/api/user/update-profile"), Method::Put, Access::User,
           [s](const RequestData& request, const Caller& caller, const QString&) {
               QJsonObject fields;
               // Only keys from editableFields are read, and any other key is ignored. Absent or
               // null keys are skipped, so a request can update just one field. An empty request
               // still reaches updateProfile with an empty object.
               for (const QString& key : UserStore::editableFields()) {
                   const QJsonValue value = request.params().value(key);
                   if (value.isUndefined() || value.isNull()) {
                       continue;
                   }
                   // A non-text value stops the request before updateProfile runs, so nothing is
                   // saved: {"first_name": 5} is rejected even if other fields are valid.
                   if (!value.isString()) {
                       return reply::invalid(QStringLiteral("\"%1\" must be a text.").arg(key));
                   }
                   fields.insert(key, value.toString().trimmed());
               }
               if (!s->users.updateProfile(*caller.account, fields)) {
                   return reply::message(500,
                                         QStringLiteral("Could not save the profile, please try again."));
               }
               return profile(*s, *caller.account, QStringLiteral("Profile updated."));
           }});
    serve(context, state,
          {QStringLiteral("/api/user/change-password"), Method::Post, Access::User,
           [s](const RequestData& request, const Caller& caller, const QString&) {
               const QString newPassword = request.text(QStringLiteral("new_pass"));
               // The new password's length is checked before the old password, so a short new
               // password is refused even when the old one is wrong.
               if (newPassword.size() < minimumPasswordLength) {
                   return reply::invalid(QStringLiteral("The password must have at least %1 characters.")
                                             .arg(minimumPasswordLength));
               }
               if (!s->users.passwordMatches(*caller.account, request.text(QStringLiteral("old_pass")))) {
                   return reply::message(400, QStringLiteral("The current password is incorrect."));
               }
               if (!s->users.setPassword(*caller.account, newPassword)) {
                   return reply::message(500,
                                         QStringLiteral("Could not change the password, please try again."));
               }
               return reply::message(200, QStringLiteral("Password changed."));
           }});
    serve(context, state,
          {QStringLiteral("/api/logout"), Method::Post, Access::User,
           [s](const RequestData&, const Caller& caller, const QString&) {
               // The result of revokeToken is not used, and the answer is always 200.
               s->users.revokeToken(caller.token);
               return reply::message(200, QStringLiteral("Signed out."));
           }});

    serve(context, state,
          {QStringLiteral("/api/bookmarks"), Method::Get, Access::User,
           [s](const RequestData& request, const Caller& caller, const QString&) {
               QString error;
               // On a bad paging parameter, from returns an empty optional and fills error with
               // the message sent back.
               const auto paging = Paging::from(request.params(), &error);
               if (!paging) {
                   return reply::invalid(error);
               }
               const QStringList ids = s->users.bookmarks(*caller.account);
               // The caller's bookmark ids are passed both as the posts to list and as the last
               // argument of postListOf.
               return reply::json(s->site.postListOf(ids, *paging, ids));
           }});
    serve(context, state,
          {QStringLiteral("/api/bookmarks/add"), Method::Post, Access::User,
           [s](const RequestData& request, const Caller& caller, const QString&) {
               QString error;
               const QStringList ids = postIds(request, &error);
               if (ids.isEmpty()) {
                   return reply::invalid(error);
               }
               // Every id is checked before anything is saved, so one unknown id leaves the
               // bookmarks unchanged and the answer names the first missing id.
               for (const QString& id : ids) {
                   if (!s->site.hasPost(id)) {
                       return reply::notFound(QStringLiteral("Post \"%1\"").arg(id));
                   }
               }
               if (!s->users.addBookmarks(*caller.account, ids)) {
                   return reply::message(500,
                                         QStringLiteral("Could not save the bookmark, please try again."));
               }
               return reply::message(200, QStringLiteral("Bookmark added."));
           }});
    serve(context, state,
          {QStringLiteral("/api/bookmarks/remove"), Method::Put, Access::User,
           [s](const RequestData& request, const Caller& caller, const QString&) {
               QString error;
               // Unlike adding, removal does not check hasPost, so ids of posts that no longer
               // exist on the site can still be removed.
               const QStringList ids = postIds(request, &error);
               if (ids.isEmpty()) {
                   return reply::invalid(error);
               }
               if (!s->users.removeBookmarks(*caller.account, ids)) {
                   return reply::message(500,
                                         QStringLiteral("Could not remove the bookmark, please try again."));
               }
               return reply::message(200, QStringLiteral("Bookmark removed."));
           }});
}

} // namespace sample
