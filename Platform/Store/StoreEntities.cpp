/*
 * Describes each stored record type as a table name with an ordered column list, and converts
 * records to and from bound values. columnValues must list values in exactly the entity's column
 * order, and fromRow reads pk followed by that same order. Each _folded column holds a search copy
 * written through folded() and skipped when read back. Empty references and invalid times become
 * typed SQL NULLs, and relationInfo names the link table and columns of each post relation.
 */
#include "Platform/Store/StoreEntities.h"

#include "Platform/Store/TextFolding.h"

namespace platform {

namespace {

// Absent texts are stored as the empty text, so that "id == ''" finds a row saved without id.
QVariant text(const QString& value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// Searches match against this copy, so it is rewritten from the current text on every insert and
// update.
QVariant folded(const QString& value)
{
    return text(TextFolding::fold(value));
}

// Object id 0 means no object and is stored as a NULL typed as an integer, not as the number 0.
QVariant reference(ObjectId id)
{
    return id ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// Times are stored as milliseconds since the epoch, and an invalid time becomes NULL.
QVariant time(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toMSecsSinceEpoch()) : QVariant(QMetaType(QMetaType::LongLong));
}

QDateTime readTime(const QVariant& value)
{
    // NULL reads back as an invalid QDateTime; any other value is read as UTC.
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

} // namespace

const EntityInfo& CDPost::entity()
{
    static const EntityInfo info{
        QStringLiteral("CDPost"),
        {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("title_folded"),
         QStringLiteral("slug"), QStringLiteral("descriptionText"), QStringLiteral("descriptionText_folded"),
         QStringLiteral("jsonData"), QStringLiteral("createdAt"), QStringLiteral("isFeatured")}};
    return info;
}

QVariantList CDPost::columnValues() const
{
    // Nine values for the nine declared columns; the folded title and description are derived here
    // and are not fields of the post.
    return {text(id),   text(title),           folded(title),
            text(slug), text(descriptionText), folded(descriptionText),
            jsonData,   time(createdAt),       isFeatured};
}

CDPost CDPost::fromRow(RowReader& row)
{
    CDPost post;
    // Each read advances through the row: pk, id, title, the skipped title_folded, and so on, ten
    // values in all.
    post.objectId = row.next().toLongLong();
    post.id = row.nextText();
    post.title = row.nextText();
    row.skip();
    post.slug = row.nextText();
    post.descriptionText = row.nextText();
    row.skip();
    // jsonData is stored and read back as given, without conversion.
    post.jsonData = row.next().toByteArray();
    post.createdAt = readTime(row.next());
    post.isFeatured = row.next().toBool();
    return post;
}

const EntityInfo& CDPage::entity()
{
    static const EntityInfo info{QStringLiteral("CDPage"),
                                 {QStringLiteral("id"), QStringLiteral("jsonData")}};
    return info;
}

QVariantList CDPage::columnValues() const
{
    return {text(id), jsonData};
}

CDPage CDPage::fromRow(RowReader& row)
{
    CDPage page;
    page.objectId = row.next().toLongLong();
    page.id = row.nextText();
    page.jsonData = row.next().toByteArray();
    return page;
}

const EntityInfo& CDTag::entity()
{
    static const EntityInfo info{QStringLiteral("CDTag"),
                                 {QStringLiteral("id"), QStringLiteral("jsonData"), QStringLiteral("name"),
                                  QStringLiteral("name_folded"), QStringLiteral("slug")}};
    return info;
}

QVariantList CDTag::columnValues() const
{
    return {text(id), jsonData, text(name), folded(name), text(slug)};
}

CDTag CDTag::fromRow(RowReader& row)
{
    CDTag tag;
    tag.objectId = row.next().toLongLong();
    tag.id = row.nextText();
    tag.jsonData = row.next().toByteArray();
    tag.name = row.nextText();
    row.skip();
    tag.slug = row.nextText();
    return tag;
}

const EntityInfo& CDCategory::entity()
{
    static const EntityInfo info{QStringLiteral("CDCategory"),
                                 {QStringLiteral("id"), QStringLiteral("jsonData"), QStringLiteral("name"),
                                  QStringLiteral("name_folded")}};
    return info;
}

QVariantList CDCategory::columnValues() const
{
    return {text(id), jsonData, text(name), folded(name)};
}

CDCategory CDCategory::fromRow(RowReader& row)
{
    CDCategory category;
    category.objectId = row.next().toLongLong();
    category.id = row.nextText();
    category.jsonData = row.next().toByteArray();
    category.name = row.nextText();
    row.skip();
    return category;
}

const EntityInfo& CDAttributes::entity()
{
    static const EntityInfo info{
        QStringLiteral("CDAttributes"),
        {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("label_folded")}};
    return info;
}

QVariantList CDAttributes::columnValues() const
{
    return {text(id), text(label), folded(label)};
}

CDAttributes CDAttributes::fromRow(RowReader& row)
{
    CDAttributes attribute;
    attribute.objectId = row.next().toLongLong();
    attribute.id = row.nextText();
    attribute.label = row.nextText();
    row.skip();
    return attribute;
}

const EntityInfo& CDAttributesValue::entity()
{
    static const EntityInfo info{QStringLiteral("CDAttributesValue"),
                                 {QStringLiteral("id"), QStringLiteral("label"),
                                  QStringLiteral("label_folded"), QStringLiteral("attribute")}};
    return info;
}

QVariantList CDAttributesValue::columnValues() const
{
    return {text(id), text(label), folded(label), reference(attribute)};
}

CDAttributesValue CDAttributesValue::fromRow(RowReader& row)
{
    CDAttributesValue value;
    value.objectId = row.next().toLongLong();
    value.id = row.nextText();
    value.label = row.nextText();
    row.skip();
    // A NULL reference reads back as 0, the same "no object" value that reference() writes as
    // NULL.
    value.attribute = row.next().toLongLong();
    return value;
}

const EntityInfo& CDPostContent::entity()
{
    static const EntityInfo info{QStringLiteral("CDPostContent"), {QStringLiteral("post")}};
    return info;
}

QVariantList CDPostContent::columnValues() const
{
    return {reference(post)};
}

CDPostContent CDPostContent::fromRow(RowReader& row)
{
    CDPostContent content;
    content.objectId = row.next().toLongLong();
    // The post reference is read right after pk because post is the only declared column.
    content.post = row.next().toLongLong();
    return content;
}

const EntityInfo& CDContentItem::entity()
{
    static const EntityInfo info{QStringLiteral("CDContentItem"),
                                 {QStringLiteral("itemType"), QStringLiteral("postContent")}};
    return info;
}

QVariantList CDContentItem::columnValues() const
{
    return {text(itemType), reference(postContent)};
}

CDContentItem CDContentItem::fromRow(RowReader& row)
{
    CDContentItem item;
    item.objectId = row.next().toLongLong();
    item.itemType = row.nextText();
    item.postContent = row.next().toLongLong();
    return item;
}

const EntityInfo& CDContentValue::entity()
{
    static const EntityInfo info{
        QStringLiteral("CDContentValue"),
        {QStringLiteral("value"), QStringLiteral("value_folded"), QStringLiteral("contentItem")}};
    return info;
}

QVariantList CDContentValue::columnValues() const
{
    return {text(value), folded(value), reference(contentItem)};
}

CDContentValue CDContentValue::fromRow(RowReader& row)
{
    CDContentValue value;
    value.objectId = row.next().toLongLong();
    value.value = row.nextText();
    row.skip();
    value.contentItem = row.next().toLongLong();
    return value;
}

// One entry for each of the nine record types defined here, in name order.
QList<const EntityInfo*> allEntities()
{
    return {&CDAttributes::entity(),  &CDAttributesValue::entity(), &CDCategory::entity(),
            &CDContentItem::entity(), &CDContentValue::entity(),    &CDPage::entity(),
            &CDPost::entity(),        &CDPostContent::entity(),     &CDTag::entity()};
}

const RelationInfo& relationInfo(Relation relation)
{
    static const RelationInfo categories{QStringLiteral("CDPost_categories"), QStringLiteral("post"),
                                         QStringLiteral("category")};
    static const RelationInfo tags{QStringLiteral("CDPost_tags"), QStringLiteral("post"),
                                   QStringLiteral("tag")};
    static const RelationInfo attributes{QStringLiteral("CDPost_attributes"), QStringLiteral("post"),
                                         QStringLiteral("attribute")};
    static const RelationInfo attributeValues{QStringLiteral("CDPost_attributesValue"),
                                              QStringLiteral("post"), QStringLiteral("attributesValue")};
    // PostAttributesValue, and any value not listed, maps to the attribute value link table.
    switch (relation) {
    case Relation::PostCategories:
        return categories;
    case Relation::PostTags:
        return tags;
    case Relation::PostAttributes:
        return attributes;
    case Relation::PostAttributesValue:
        break;
    }
    return attributeValues;
}

} // namespace platform
