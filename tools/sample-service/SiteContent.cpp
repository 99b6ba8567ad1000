/*
 * Loads the site's content from JSON files once and answers read-only queries over it. load()
 * reads each file into an array, keeps the first settings entry and adds a post count to every
 * category and tag. The query methods then search by words, filter, sort, page and mark bookmarks
 * on copies, leaving the loaded arrays unchanged. Paging::from checks skip and limit from the
 * request parameters, and slice cuts one page from any array.
 */
#include "SiteContent.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace sample {

namespace {
constexpr qsizetype maximumLimit = 100;

const QString idKey = QStringLiteral("_id");

// Accepts non-negative whole numbers given as JSON numbers or decimal text. 3 and "20" give 3 and
// 20, while 2.5, -1, "2.0" and "" give nothing; other JSON types read as "" and fail.
std::optional<qsizetype> wholeNumber(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number >= 0 && number == double(qint64(number))) {
            return qsizetype(number);
        }
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong number = value.toString().toLongLong(&ok);
    if (!ok || number < 0) {
        return std::nullopt;
    }
    return qsizetype(number);
}

QSet<QString> idSet(const QString& commaSeparated)
{
    QSet<QString> ids;
    // Empty parts are skipped before trimming, so "a, b,,c" gives {"a", "b", "c"}.
    for (const QString& id : commaSeparated.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ids.insert(id.trimmed());
    }
    return ids;
}

bool anyIdIn(const QJsonArray& items, const QSet<QString>& ids, const QString& key = idKey)
{
    // True when any item's value under key is in ids. Values are compared as strings, and an empty
    // items array gives false.
    return std::any_of(items.begin(), items.end(), [&](const QJsonValue& item) {
        return ids.contains(item.toObject().value(key).toString());
    });
}

bool mentions(const QJsonObject& item, const QString& words)
{
    // Matches the words as one case-insensitive substring of any of these four fields. A missing
    // field reads as "" and never matches.
    for (const char* key : {"title", "excerpt", "description", "name"}) {
        if (item.value(QLatin1String(key)).toString().contains(words, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QJsonArray searched(const QJsonArray& items, const QJsonObject& params)
{
    const QString words = params.value(QStringLiteral("search")).toString().trimmed();
    // With no search words the items come back whole, unfiltered.
    if (words.isEmpty()) {
        return items;
    }
    QJsonArray result;
    for (const QJsonValue& item : items) {
        if (mentions(item.toObject(), words)) {
            result.append(item);
        }
    }
    return result;
}

std::optional<QJsonObject> findById(const QJsonArray& items, const QString& id,
                                    const QString& childrenKey = {})
{
    // Searches depth-first in file order: an item is tested before its children, and the first
    // match wins.
    for (const QJsonValue& item : items) {
        const QJsonObject object = item.toObject();
        if (object.value(idKey).toString() == id) {
            return object;
        }
        if (!childrenKey.isEmpty()) {
            if (auto child = findById(object.value(childrenKey).toArray(), id, childrenKey)) {
                return child;
            }
        }
    }
    return std::nullopt;
}

QJsonObject withBookmark(QJsonObject post, const QStringList& bookmarked)
{
    // The flag is written as 1 or 0, not as a JSON boolean.
    post.insert(QStringLiteral("is_bookmarked"), bookmarked.contains(post.value(idKey).toString()) ? 1 : 0);
    return post;
}

// A file holding one object is read as a one-element array, so settings.json may take either form.
// On failure error names the file and into is left untouched.
bool readArray(const QString& path, QJsonArray* into, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 is not valid JSON: %2 at offset %3")
                     .arg(path, parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    *into = document.isArray() ? document.array() : QJsonArray{document.object()};
    return true;
}
} // namespace

std::optional<Paging> Paging::from(const QJsonObject& params, QString* error)
{
    Paging paging;
    for (const auto& [key, target] : {std::pair{QStringLiteral("skip"), &paging.skip},
                                      std::pair{QStringLiteral("limit"), &paging.limit}}) {
        // An absent key keeps its initial value; a present one must be a whole number.
        if (!params.contains(key)) {
            continue;
        }
        const auto number = wholeNumber(params.value(key));
        if (!number) {
            *error = QStringLiteral("\"%1\" must be a whole number of 0 or more.").arg(key);
            return std::nullopt;
        }
        *target = *number;
    }
    // The limit is checked even when it was not sent: limit 0 or 101 fails, and 1 through 100
    // pass.
    if (paging.limit == 0 || paging.limit > maximumLimit) {
        *error = QStringLiteral("\"limit\" must be between 1 and %1.").arg(maximumLimit);
        return std::nullopt;
    }
    return paging;
}

QJsonArray Paging::slice(const QJsonArray& items) const
{
    QJsonArray page;
    // Takes the indexes from skip to skip + limit - 1 that exist. With skip 20 and limit 10 over
    // 25 items this gives items 20 to 24, and skip 30 gives an empty page.
    for (qsizetype i = skip; i < items.size() && i < skip + limit; ++i) {
        page.append(items.at(i));
    }
    return page;
}

bool SiteContent::load(const QString& siteDir, QString* error)
{
    m_dir = siteDir;
    const QDir dir(siteDir);
    QJsonArray settings;
    // Stops at the first file that fails, leaving its reason in error; arrays read before it stay
    // filled.
    if (!readArray(dir.filePath(QStringLiteral("settings.json")), &settings, error) ||
        !readArray(dir.filePath(QStringLiteral("posts.json")), &m_posts, error) ||
        !readArray(dir.filePath(QStringLiteral("pages.json")), &m_pages, error) ||
        !readArray(dir.filePath(QStringLiteral("categories.json")), &m_categories, error) ||
        !readArray(dir.filePath(QStringLiteral("tags.json")), &m_tags, error) ||
        !readArray(dir.filePath(QStringLiteral("attributes.json")), &m_attributes, error)) {
        return false;
    }
    m_settings = settings.first().toObject();
    // Runs after the posts are loaded, since the counts are taken from m_posts.
    countTerms();
    return true;
}

// Categories and tags report how many posts carry them, as the service does.
void SiteContent::countTerms()
{
    // Posts name their terms under "categories" or "tags". A post counts once per term however
    // often it lists it, so a category listed by two posts gets count 2.
    for (QJsonArray* terms : {&m_categories, &m_tags}) {
        const QString postKey =
            terms == &m_categories ? QStringLiteral("categories") : QStringLiteral("tags");
        for (qsizetype i = 0; i < terms->size(); ++i) {
            QJsonObject term = terms->at(i).toObject();
            const QSet<QString> ids{term.value(idKey).toString()};
            const auto count = std::count_if(m_posts.begin(), m_posts.end(), [&](const QJsonValue& post) {
                return anyIdIn(post.toObject().value(postKey).toArray(), ids);
            });
            term.insert(QStringLiteral("count"), qint64(count));
            terms->replace(i, term);
        }
    }
}

QJsonObject SiteContent::initData() const
{
    return QJsonObject{{idKey, m_settings.value(idKey)},
                       {QStringLiteral("init_updated_at"), m_settings.value(QStringLiteral("updated_at"))}};
}

QJsonArray SiteContent::matchingPosts(const QJsonObject& params) const
{
    const QSet<QString> categories = idSet(params.value(QStringLiteral("filter[category]")).toString());
    const QSet<QString> tags = idSet(params.value(QStringLiteral("filter[post_tag]")).toString());
    // Only the text "1" turns the featured filter on. A JSON number 1 reads as "" and leaves it
    // off.
    const bool featuredOnly =
        params.value(QStringLiteral("filter[is_featured]")).toString() == QLatin1String("1");
    const QString author = params.value(QStringLiteral("author")).toString();
    QList<QPair<QString, QSet<QString>>> attributeFilters;
    // Each attribute in attributes.json can be filtered by a parameter named after its id, for
    // example filter[color]=red,blue.
    for (const QJsonValue& attribute : m_attributes) {
        const QString id = attribute.toObject().value(QStringLiteral("id")).toString();
        const QSet<QString> terms = idSet(params.value(QStringLiteral("filter[%1]").arg(id)).toString());
        if (!terms.isEmpty()) {
            attributeFilters.append({id, terms});
        }
    }

    QJsonArray result;
    for (const QJsonValue& value : searched(m_posts, params)) {
        const QJsonObject post = value.toObject();
        // Filters combine with and. Within one filter any listed id is enough, so
        // filter[category]=c1,c2 keeps posts in c1 or in c2.
        if (!categories.isEmpty() &&
            !anyIdIn(post.value(QStringLiteral("categories")).toArray(), categories)) {
            continue;
        }
        if (!tags.isEmpty() && !anyIdIn(post.value(QStringLiteral("tags")).toArray(), tags)) {
            continue;
        }
        if (featuredOnly && !post.value(QStringLiteral("is_featured")).toBool()) {
            continue;
        }
        if (!author.isEmpty() &&
            post.value(QStringLiteral("author_data")).toObject().value(idKey).toString() != author) {
            continue;
        }
        const QJsonArray carried = post.value(QStringLiteral("attributes_data")).toArray();
        const bool attributesMatch =
            std::all_of(attributeFilters.begin(), attributeFilters.end(), [&](const auto& filter) {
                // An attribute filter passes when the post carries that attribute with at least
                // one wanted term. These terms compare by "id", not "_id".
                return std::any_of(carried.begin(), carried.end(), [&](const QJsonValue& datum) {
                    const QJsonObject object = datum.toObject();
                    return object.value(QStringLiteral("id")).toString() == filter.first &&
                           anyIdIn(object.value(QStringLiteral("terms")).toArray(), filter.second,
                                   QStringLiteral("id"));
                });
            });
        if (attributesMatch) {
            result.append(post);
        }
    }

    // The posts are sorted in a QList and copied back. created_at is compared as text, ascending
    // only for "asc" and descending otherwise, and the stable sort keeps file order among equal
    // values.
    QList<QJsonValue> sorted(result.begin(), result.end());
    const bool ascending = params.value(QStringLiteral("sorting")).toString() == QLatin1String("asc");
    std::stable_sort(sorted.begin(), sorted.end(), [ascending](const QJsonValue& a, const QJsonValue& b) {
        const QString left = a.toObject().value(QStringLiteral("created_at")).toString();
        const QString right = b.toObject().value(QStringLiteral("created_at")).toString();
        return ascending ? left < right : right < left;
    });
    QJsonArray ordered;
    for (const QJsonValue& post : sorted) {
        ordered.append(post);
    }
    return ordered;
}

QJsonObject SiteContent::postList(const QJsonObject& params, const Paging& paging,
                                  const QStringList& bookmarked) const
{
    const QJsonArray matching = matchingPosts(params);
    QJsonArray posts;
    for (const QJsonValue& post : paging.slice(matching)) {
        posts.append(withBookmark(post.toObject(), bookmarked));
    }
    // total_post_count counts every match before paging, so a client can tell how many pages there
    // are.
    return QJsonObject{{QStringLiteral("posts"), posts},
                       {QStringLiteral("attributes"), m_attributes},
                       {QStringLiteral("total_post_count"), qint64(matching.size())}};
}

QJsonObject SiteContent::postListOf(const QStringList& ids, const Paging& paging,
                                    const QStringList& bookmarked) const
{
    QJsonArray chosen;
    // Posts follow the order of ids. Unknown ids are dropped, and the total counts only the posts
    // found.
    for (const QString& id : ids) {
        if (auto found = findById(m_posts, id)) {
            chosen.append(withBookmark(*found, bookmarked));
        }
    }
    return QJsonObject{{QStringLiteral("posts"), paging.slice(chosen)},
                       {QStringLiteral("attributes"), m_attributes},
                       {QStringLiteral("total_post_count"), qint64(chosen.size())}};
}

std::optional<QJsonObject> SiteContent::post(const QString& id, const QStringList& bookmarked) const
{
    if (auto found = findById(m_posts, id)) {
        return withBookmark(*found, bookmarked);
    }
    return std::nullopt;
}

bool SiteContent::hasPost(const QString& id) const
{
    return findById(m_posts, id).has_value();
}

QJsonArray SiteContent::pages(const QJsonObject& params, const Paging& paging) const
{
    return paging.slice(searched(m_pages, params));
}

std::optional<QJsonObject> SiteContent::page(const QString& id) const
{
    // Pages may nest under "children", and any depth is searched.
    return findById(m_pages, id, QStringLiteral("children"));
}

QJsonArray SiteContent::categories(const QJsonObject& params, const Paging& paging) const
{
    return paging.slice(searched(m_categories, params));
}

std::optional<QJsonObject> SiteContent::category(const QString& id) const
{
    return findById(m_categories, id);
}

QJsonObject SiteContent::tags(const QJsonObject& params, const Paging& paging) const
{
    const QJsonArray matching = searched(m_tags, params);
    // tags_count is taken before paging, like total_post_count.
    return QJsonObject{{QStringLiteral("tags"), paging.slice(matching)},
                       {QStringLiteral("tags_count"), qint64(matching.size())}};
}

std::optional<QJsonObject> SiteContent::tag(const QString& id) const
{
    return findById(m_tags, id);
}

QString SiteContent::imagePath(const QString& name) const
{
    // Only plain file names of the image folder: nothing in the request can name another path.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+\\.(png|jpg)$"));
    // For example "cover_1.png" passes, while "../a.png", "a.PNG" and "a.gif" return "" before the
    // disk is touched. A missing file also returns "".
    if (!plainName.match(name).hasMatch()) {
        return {};
    }
    const QString path = QDir(m_dir).filePath(QStringLiteral("images/") + name);
    return QFile::exists(path) ? path : QString();
}

} // namespace sample
