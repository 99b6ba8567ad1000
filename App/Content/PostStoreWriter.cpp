/*
 * Writes a decoded post or attribute into the store context, each inside its own transaction:
 * begin, write the rows, then commit, or roll back and print the failure. savePost looks up the
 * post row by id, and writePost saves that row's fields before the helpers that need its objectId
 * run. replaceContent then rebuilds the content holder with its items and values, and the
 * attribute, category and tag links are cleared and linked again. Each step runs only while the
 * shared StoreStatus is good, so the first failure skips the rest and decides the outcome. Lines
 * for each success collect in m_savedLines until takeSavedLines takes them.
 */
#include "App/Content/PostStoreWriter.h"

#include "App/Content/CoreDataManager.h"
#include "App/ScreenBase/Helper.h"
#include "Platform/Core/Console.h"

namespace app {

using platform::Relation;
using platform::StoreStatus;

namespace {

// An empty label prints as "Unknown", so success and skip messages always name something.
QString labelOrUnknown(const QString& label)
{
    return label.isEmpty() ? QStringLiteral("Unknown") : label;
}

void printFailure(const QString& prefix, const StoreStatus& status)
{
    platform::Console::print(prefix + status.error);
}

} // namespace

QString PostStoreWriter::blockText(const Content& block)
{
    // A block needs both a kind and a value, and either one missing gives empty text. The kind
    // picks the one member read, so a "title" block whose value has no title also gives empty
    // text; it does not fall through to another member.
    if (!block.itemType || !block.value)
        return {};
    const Value& value = *block.value;
    const QString& kind = *block.itemType;
    std::optional<QString> text;
    if (kind == QLatin1String("title") && value.title)
        text = value.title->text;
    else if (kind == QLatin1String("paragraph") && value.paragraph)
        text = value.paragraph->text;
    else if (kind == QLatin1String("heading") && value.heading)
        text = value.heading->text;
    else if (kind == QLatin1String("code") && value.code)
        text = value.code->text;
    return text.value_or(QString());
}

void PostStoreWriter::saveAttribute(const Attribute& attribute)
{
    // The transaction opens before the attribute row is looked up, so the attribute and all its
    // value rows commit or roll back together.
    StoreStatus status = m_context.begin();
    platform::ObjectId attributeRow = 0;
    QString label;
    if (status.ok()) {
        status = storeShared<platform::CDAttributes>(
            attribute.id, QStringLiteral("Failed to fetch attribute: "),
            [&](platform::CDAttributes& row) {
                row.label = attribute.label.value_or(QString());
                label = row.label;
            },
            &attributeRow);
    }
    // Zero means no attribute row was stored. Either the lookup failed, which storeShared has
    // already printed while the status stays good, or the save failed, which leaves a bad status
    // printed here. The transaction is dropped in both cases.
    if (attributeRow == 0) {
        m_context.rollback();
        if (!status.ok())
            printFailure(QStringLiteral("Failed to save attribute: "), status);
        return;
    }
    // Each value row points at the attribute row saved above. The first bad status ends the loop
    // and leads to the rollback below. A value whose lookup fails is skipped, with only its
    // printed message.
    for (const AttrValue& value : attribute.values.value_or(QList<AttrValue>())) {
        if (!status.ok())
            break;
        status = storeShared<platform::CDAttributesValue>(value.id,
                                                          QStringLiteral("Failed to fetch attribute value: "),
                                                          [&](platform::CDAttributesValue& row) {
                                                              row.label = value.name.value_or(QString());
                                                              row.attribute = attributeRow;
                                                          });
    }
    // A failed commit is handled like a failed write: it is rolled back and printed, and no saved
    // line is queued.
    status = status.ok() ? m_context.commit() : status;
    if (status.ok()) {
        // The line is only queued here; takeSavedLines hands it to the caller.
        m_savedLines.append(QStringLiteral("Attribute '%1' saved successfully!").arg(labelOrUnknown(label)));
    } else {
        m_context.rollback();
        printFailure(QStringLiteral("Failed to save attribute: "), status);
    }
}

void PostStoreWriter::savePost(const Post& post)
{
    const QString id = post.id.value_or(QString());
    // A post without an id is reported by its title and nothing is written; no transaction is even
    // begun.
    if (id.isEmpty()) {
        platform::Console::print(QStringLiteral("Post '%1' has no id and is not stored")
                                     .arg(labelOrUnknown(post.title.value_or(QString()))));
        return;
    }
    // The lookup runs before the transaction, so a failed fetch ends the save with nothing to roll
    // back. An empty result starts a new row, and otherwise the first match is updated in place.
    const platform::StoreResult<QList<platform::CDPost>> found = m_context.fetchById<platform::CDPost>(id);
    if (!found.ok()) {
        printFailure(QStringLiteral("Failed to fetch post: "), found);
        return;
    }
    platform::CDPost row = found.value.isEmpty() ? platform::CDPost() : found.value.first();
    row.id = id;
    StoreStatus status = m_context.begin();
    // writePost runs only inside an open transaction, so any failure in it rolls back the row
    // together with its content and links.
    if (status.ok())
        status = writePost(post, row);
    status = status.ok() ? m_context.commit() : status;
    if (status.ok()) {
        // row.title is the value writePost just set, so an untitled post is reported as 'Unknown'.
        m_savedLines.append(QStringLiteral("Post '%1' saved successfully!").arg(labelOrUnknown(row.title)));
    } else {
        m_context.rollback();
        printFailure(QStringLiteral("Failed to save post: "), status);
    }
}

StoreStatus PostStoreWriter::writePost(const Post& post, platform::CDPost& row)
{
    // Absent text fields are stored as empty strings, so a field dropped from the post clears the
    // stored value when the post is saved again.
    row.title = post.title.value_or(QString());
    row.slug = post.slug.value_or(QString());
    row.descriptionText = post.pagePostDescription.value_or(QString());
    // The whole post is also kept encoded in jsonData, beside the separate columns.
    row.jsonData = CoreDataManager::encodeObject(post);
    // Without createdAt the current UTC time is stored, so such a post gets a new date on every
    // save.
    row.createdAt = post.createdAt ? Helper::date(*post.createdAt) : QDateTime::currentDateTimeUtc();
    row.isFeatured = post.isFeatured.value_or(false);
    // The row is saved before the helpers because the content holder and every link refer to
    // row.objectId.
    StoreStatus status = m_context.save(row);
    if (status.ok())
        status = replaceContent(post, row);
    if (status.ok())
        status = linkAttributes(post, row);
    if (status.ok())
        status = linkCategories(post, row);
    if (status.ok())
        status = linkTags(post, row);
    return status;
}

StoreStatus PostStoreWriter::replaceContent(const Post& post, const platform::CDPost& row)
{
    // Every holder that points at this post is deleted first, so a re-save never leaves old blocks
    // beside the new ones.
    const platform::StoreResult<QList<platform::CDPostContent>> holders =
        m_context.fetch<platform::CDPostContent>(
            platform::FetchRequest::matching(QStringLiteral("post"), row.objectId));
    // A failed fetch becomes the status, and the status checks in each loop then skip every later
    // step.
    StoreStatus status = holders;
    for (qsizetype i = 0; status.ok() && i < holders.value.size(); ++i)
        status = m_context.deleteContentHolder(holders.value.at(i).objectId);
    // Each save inserts one fresh holder, and every block of the post hangs from it.
    platform::CDPostContent holder;
    holder.post = row.objectId;
    if (status.ok())
        status = m_context.insert(holder);
    const QList<Content> blocks = post.content.value_or(QList<Content>());
    // Blocks are inserted in list order. For example, a paragraph followed by a block with no
    // itemType gives two items: the first gets a value row holding its text, and the second is
    // only an item with an empty type and no value row.
    for (qsizetype i = 0; status.ok() && i < blocks.size(); ++i) {
        const Content& block = blocks.at(i);
        platform::CDContentItem item;
        item.itemType = block.itemType.value_or(QString());
        item.postContent = holder.objectId;
        status = m_context.insert(item);
        // Any block with a kind gets a value row. Kinds that blockText does not read store empty
        // text.
        if (status.ok() && block.itemType) {
            platform::CDContentValue value;
            value.value = blockText(block);
            value.contentItem = item.objectId;
            status = m_context.insert(value);
        }
    }
    return status;
}

StoreStatus PostStoreWriter::linkAttributes(const Post& post, const platform::CDPost& row)
{
    // Both link kinds are cleared before relinking, so attributes and values the post no longer
    // lists are dropped.
    StoreStatus status = m_context.unlinkAll(Relation::PostAttributes, row.objectId);
    if (status.ok())
        status = m_context.unlinkAll(Relation::PostAttributesValue, row.objectId);
    for (const AttributesDatum& datum : post.attributesData.value_or(QList<AttributesDatum>())) {
        if (!status.ok())
            break;
        // This stays 0 when the attribute's lookup or save failed. The continue below then skips
        // its terms, and a failed save stops the outer loop at its status check.
        platform::ObjectId attribute = 0;
        status = storeShared<platform::CDAttributes>(
            datum.id, QStringLiteral("Failed to fetch attribute: "),
            [&](platform::CDAttributes& stored) { stored.label = datum.label.value_or(QString()); },
            &attribute);
        if (attribute == 0)
            continue;
        // Each term becomes a value row owned by this attribute and is linked straight to the
        // post.
        for (const Term& term : datum.terms.value_or(QList<Term>())) {
            if (!status.ok())
                break;
            platform::ObjectId value = 0;
            status = storeShared<platform::CDAttributesValue>(
                term.id, QStringLiteral("Failed to fetch attribute value: "),
                [&](platform::CDAttributesValue& stored) {
                    stored.label = term.label.value_or(QString());
                    stored.attribute = attribute;
                },
                &value);
            // A term whose lookup failed stays unlinked while the remaining terms go on.
            if (status.ok() && value != 0)
                status = m_context.link(Relation::PostAttributesValue, row.objectId, value);
        }
        // The attribute itself is linked after its terms, and only if none of them failed.
        if (status.ok())
            status = m_context.link(Relation::PostAttributes, row.objectId, attribute);
    }
    return status;
}

StoreStatus PostStoreWriter::linkCategories(const Post& post, const platform::CDPost& row)
{
    // Categories store their name and encoded JSON.
    return relinkRecords<platform::CDCategory>(post.categories.value_or(QList<Category>()),
                                               Relation::PostCategories, row.objectId,
                                               QStringLiteral("Failed to fetch category value: "),
                                               [](platform::CDCategory& stored, const Category& category) {
                                                   stored.name = category.name.value_or(QString());
                                                   stored.jsonData = CoreDataManager::encodeObject(category);
                                               });
}

StoreStatus PostStoreWriter::linkTags(const Post& post, const platform::CDPost& row)
{
    // Tags store their slug, name and encoded JSON.
    return relinkRecords<platform::CDTag>(post.tags.value_or(QList<Tag>()), Relation::PostTags, row.objectId,
                                          QStringLiteral("Failed to fetch tag value: "),
                                          [](platform::CDTag& stored, const Tag& tag) {
                                              stored.slug = tag.slug.value_or(QString());
                                              stored.name = tag.name.value_or(QString());
                                              stored.jsonData = CoreDataManager::encodeObject(tag);
                                          });
}

} // namespace app
