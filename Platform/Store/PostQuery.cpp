/*
 * Turns a PostQuery into SQL text plus positional values over the post table aliased "p". Each
 * filter becomes one clause and the clauses are joined with AND. Every clause appends its values
 * to the bindings in the order its placeholders appear, so a caller can append paging values last.
 * Link-table filters use the set form built by linked(), and search covers the post's folded
 * texts, its content values and the names and labels of what it links to.
 */
#include "Platform/Store/PostQuery.h"

#include "Platform/Store/TextFolding.h"

namespace platform {

namespace {

// Comma-separated question marks: 3 gives "?,?,?" and 0 gives the empty text.
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}

// "id IN (…)" over a list; an empty list is a condition no row meets.
QString idIn(const QString& column, const QStringList& ids, QVariantList& bindings)
{
    // An empty "IN ()" is not valid SQLite, so the literal condition 0, which SQLite reads as
    // false, is returned and nothing is bound.
    if (ids.isEmpty()) {
        return QStringLiteral("0");
    }
    for (const QString& id : ids) {
        bindings << id;
    }
    return QStringLiteral("%1 IN (%2)").arg(column, placeholders(ids.size()));
}

// A post linked through `table` to a row of `target` that meets `condition` (over alias "x").
// Written as a set that SQLite builds once from the (small) target table and its link index,
// instead of a lookup per stored post.
QString linked(const QString& table, const QString& column, const QString& target, const QString& condition)
{
    return QStringLiteral("p.pk IN (SELECT l.post FROM %1 l JOIN %3 x ON x.pk = l.%2 WHERE %4)")
        .arg(table, column, target, condition);
}

// The eight placeholders take their values in text order: the pattern twice (title, description),
// the three item kinds, then the pattern five times (content values, tag names, category names,
// attribute labels, value labels). A new searched column needs its binding at the matching
// position.
QString searchCondition(const QString& search, QVariantList& bindings)
{
    const QString pattern = TextFolding::containsPattern(search);
    // ESCAPE '\\' lets the pattern mark % and _ as literal characters.
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QStringList searchedKinds{QStringLiteral("title"), QStringLiteral("paragraph"),
                                    QStringLiteral("heading")};
    bindings << pattern << pattern;
    for (const QString& kind : searchedKinds) {
        bindings << kind;
    }
    for (int i = 0; i < 5; ++i) {
        bindings << pattern;
    }
    return QStringLiteral("(p.title_folded") + like + QStringLiteral(" OR p.descriptionText_folded") + like +
           QStringLiteral(
               " OR EXISTS (SELECT 1 FROM CDPostContent c JOIN CDContentItem i ON i.postContent = c.pk"
               " JOIN CDContentValue v ON v.contentItem = i.pk WHERE c.post = p.pk AND i.itemType IN (") +
           placeholders(searchedKinds.size()) + QStringLiteral(") AND v.value_folded") + like +
           QStringLiteral(") OR ") +
           linked(QStringLiteral("CDPost_tags"), QStringLiteral("tag"), QStringLiteral("CDTag"),
                  QStringLiteral("x.name_folded") + like) +
           QStringLiteral(" OR ") +
           linked(QStringLiteral("CDPost_categories"), QStringLiteral("category"),
                  QStringLiteral("CDCategory"), QStringLiteral("x.name_folded") + like) +
           QStringLiteral(" OR ") +
           linked(QStringLiteral("CDPost_attributes"), QStringLiteral("attribute"),
                  QStringLiteral("CDAttributes"), QStringLiteral("x.label_folded") + like) +
           QStringLiteral(" OR ") +
           linked(QStringLiteral("CDPost_attributesValue"), QStringLiteral("attributesValue"),
                  QStringLiteral("CDAttributesValue"), QStringLiteral("x.label_folded") + like) +
           QStringLiteral(")");
}

} // namespace

PostQuery::Condition PostQuery::condition() const
{
    Condition result;
    QStringList parts;
    // Keeps posts linked to any listed category by server id; a present but empty list makes the
    // whole condition false.
    if (categoryIds) {
        QVariantList values;
        const QString in = idIn(QStringLiteral("x.id"), *categoryIds, values);
        parts << linked(QStringLiteral("CDPost_categories"), QStringLiteral("category"),
                        QStringLiteral("CDCategory"), in);
        result.bindings << values;
    }
    if (tagIds) {
        QVariantList values;
        const QString in = idIn(QStringLiteral("x.id"), *tagIds, values);
        parts << linked(QStringLiteral("CDPost_tags"), QStringLiteral("tag"), QStringLiteral("CDTag"), in);
        result.bindings << values;
    }
    // Each entry adds two clauses, so a post needs the attribute and one of its listed values.
    // Entries are ANDed, and the attribute id is bound before its value ids to follow placeholder
    // order.
    for (const auto& [attributeId, valueIds] : attributeFilters) {
        parts << linked(QStringLiteral("CDPost_attributes"), QStringLiteral("attribute"),
                        QStringLiteral("CDAttributes"), QStringLiteral("x.id = ?"));
        result.bindings << attributeId;
        QVariantList values;
        const QString in = idIn(QStringLiteral("x.id"), valueIds, values);
        parts << linked(QStringLiteral("CDPost_attributesValue"), QStringLiteral("attributesValue"),
                        QStringLiteral("CDAttributesValue"), in);
        result.bindings << values;
    }
    if (!search.isEmpty()) {
        parts << searchCondition(search, result.bindings);
    }
    // Unlike the optional lists, an empty postIds adds no clause.
    if (!postIds.isEmpty()) {
        parts << idIn(QStringLiteral("p.id"), postIds, result.bindings);
    }
    result.sql = parts.join(QStringLiteral(" AND "));
    return result;
}

QString PostQuery::orderBy() const
{
    // Every order ends on a unique key (pk, or id then pk), so offset paging over equal sort
    // values neither repeats nor skips a post.
    switch (sort) {
    case PostSort::CreatedDescending:
        return QStringLiteral("p.createdAt DESC, p.pk DESC");
    case PostSort::Featured:
        return QStringLiteral("p.isFeatured DESC, p.id ASC, p.pk ASC");
    case PostSort::CreatedAscending:
        break;
    }
    // CreatedAscending, and any value not listed above, sorts oldest first.
    return QStringLiteral("p.createdAt ASC, p.pk ASC");
}

} // namespace platform
