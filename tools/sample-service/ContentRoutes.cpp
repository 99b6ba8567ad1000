/*
 * Registers the content API: a master-token issuer, two single-object routes, four collections
 * that each have a paged list and a detail route, and an image file route. Most routes go through
 * serve() with a handler that takes the request, the caller and the path argument. The collection
 * helpers build those handlers from a list maker and an item finder. Handlers reach the shared
 * ServiceState through a raw pointer taken from the shared pointer. The image route keeps the
 * shared pointer itself and does its own logging and method check.
 */
#include "Reply.h"
#include "ServiceState.h"

#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

namespace sample {

namespace {
using Method = QHttpServerRequest::Method;

using ListMaker = std::function<QJsonValue(const RequestData&, const Caller&, const Paging&)>;
using ItemFinder = std::function<std::optional<QJsonObject>(const QString& id, const Caller&)>;

// A list route: checks the paging, then answers with the list for it.
Handler listHandler(ListMaker makeList)
{
    // The path argument is unused for lists, and a paging error is answered before makeList runs,
    // so makeList only ever receives a valid Paging.
    return [makeList](const RequestData& request, const Caller& caller, const QString&) {
        QString error;
        const auto paging = Paging::from(request.params(), &error);
        if (!paging) {
            return reply::invalid(error);
        }
        return reply::json(makeList(request, caller, *paging));
    };
}

// A detail route: the item named by the path, or 404 naming the kind.
Handler detailHandler(const QString& kind, ItemFinder find)
{
    // The id is the path's <arg> segment; an empty optional from the finder becomes a 404 naming
    // kind, for example "Post".
    return [kind, find](const RequestData&, const Caller& caller, const QString& id) {
        if (auto item = find(id, caller)) {
            return reply::json(*item);
        }
        return reply::notFound(kind);
    };
}

// A list path and its detail path.
void serveCollection(RouteContext& context, const std::shared_ptr<ServiceState>& state, const QString& name,
                     const QString& kind, ListMaker makeList, ItemFinder find)
{
    // For name "posts" this gives /api/posts for the list and /api/posts/<arg> for one item, and
    // both are given Access::Master.
    const QString path = QStringLiteral("/api/") + name;
    serve(context, state, {path, Method::Get, Access::Master, listHandler(std::move(makeList))});
    serve(
        context, state,
        {path + QStringLiteral("/<arg>"), Method::Get, Access::Master, detailHandler(kind, std::move(find))});
}

QStringList bookmarksOf(const ServiceState& state, const Caller& caller)
{
    // A caller with no account gets an empty list without any lookup in users.
    return caller.account ? state.users.bookmarks(*caller.account) : QStringList();
}
} // namespace

void addContentRoutes(RouteContext& context, const std::shared_ptr<ServiceState>& state)
{
    ServiceState* s = state.get();
    serve(context, state,
          {QStringLiteral("/api/master-token"), Method::Get, Access::Client,
           [s](const RequestData& request, const Caller&, const QString&) {
               // This route is given Access::Client, while every other route added through serve()
               // here uses Access::Master.
               return reply::json(s->credentials->issueMasterToken(request));
           }});
    serve(
        context, state,
        {QStringLiteral("/api/get-latest-timestamp"), Method::Get, Access::Master,
         [s](const RequestData&, const Caller&, const QString&) { return reply::json(s->site.initData()); }});
    serve(
        context, state,
        {QStringLiteral("/api/settings"), Method::Get, Access::Master,
         [s](const RequestData&, const Caller&, const QString&) { return reply::json(s->site.settings()); }});

    serveCollection(
        context, state, QStringLiteral("posts"), QStringLiteral("Post"),
        [s](const RequestData& request, const Caller& caller, const Paging& paging) {
            // Only posts pass the caller's bookmarks, and they pass them to both the list and the
            // single item.
            return s->site.postList(request.params(), paging, bookmarksOf(*s, caller));
        },
        [s](const QString& id, const Caller& caller) { return s->site.post(id, bookmarksOf(*s, caller)); });
    serveCollection(
        context, state, QStringLiteral("pages"), QStringLiteral("Page"),
        [s](const RequestData& request, const Caller&, const Paging& paging) {
            return s->site.pages(request.params(), paging);
        },
        [s](const QString& id, const Caller&) { return s->site.page(id); });
    serveCollection(
        context, state, QStringLiteral("categories"), QStringLiteral("Category"),
        [s](const RequestData& request, const Caller&, const Paging& paging) {
            return s->site.categories(request.params(), paging);
        },
        [s](const QString& id, const Caller&) { return s->site.category(id); });
    serveCollection(
        context, state, QStringLiteral("tags"), QStringLiteral("Tag"),
        [s](const RequestData& request, const Caller&, const Paging& paging) {
            return s->site.tags(request.params(), paging);
        },
        [s](const QString& id, const Caller&) { return s->site.tag(id); });

    // Asset addresses put the owner's numbers and a folder before the file name
    // ("/images/301/5001/media/logo.png"); every image is served from the one image folder.
    context.server.route(QStringLiteral("/images/<arg>"),
                         [log = context.log, state](const QUrl& rest, const QHttpServerRequest& request) {
                             log(request);
                             // This route is added directly on the server rather than through
                             // serve(), so it logs and rejects non-GET methods itself.
                             if (request.method() != Method::Get) {
                                 return reply::methodNotAllowed();
                             }
                             QFile file(state->site.imagePath(rest.fileName()));
                             // An empty path from imagePath and a file that cannot be opened both
                             // answer 404 naming Image.
                             if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
                                 return reply::notFound(QStringLiteral("Image"));
                             }
                             // QMimeDatabase picks the content type from the file's name and
                             // contents, for example image/png for logo.png.
                             const QByteArray type =
                                 QMimeDatabase().mimeTypeForFile(file.fileName()).name().toLatin1();
                             return QHttpServerResponse(type, file.readAll());
                         });
}

} // namespace sample
