#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace sample {

// One page of a list request: "skip" and "limit" from the parameters, checked.
struct Paging {
    qsizetype skip = 0;
    qsizetype limit = 10;
    // Empty on success, else the message for the client.
    static std::optional<Paging> from(const QJsonObject& params, QString* error);
    QJsonArray slice(const QJsonArray& items) const;
};

// The sample site read from the JSON files of the site folder: the configuration document,
// posts, pages, categories, tags and the posts' filter attributes.
class SiteContent {
public:
    bool load(const QString& siteDir, QString* error);

    const QJsonObject& settings() const { return m_settings; }
    QJsonObject initData() const;

    // A PostList answer: filters "search", "sorting", "author", "filter[category]",
    // "filter[post_tag]", "filter[is_featured]" and "filter[<attribute id>]".
    QJsonObject postList(const QJsonObject& params, const Paging& paging,
                         const QStringList& bookmarked) const;
    QJsonObject postListOf(const QStringList& ids, const Paging& paging, const QStringList& bookmarked) const;
    std::optional<QJsonObject> post(const QString& id, const QStringList& bookmarked) const;
    bool hasPost(const QString& id) const;

    QJsonArray pages(const QJsonObject& params, const Paging& paging) const;
    std::optional<QJsonObject> page(const QString& id) const;
    QJsonArray categories(const QJsonObject& params, const Paging& paging) const;
    std::optional<QJsonObject> category(const QString& id) const;
    QJsonObject tags(const QJsonObject& params, const Paging& paging) const;
    std::optional<QJsonObject> tag(const QString& id) const;

    QString imagePath(const QString& name) const;

private:
    QJsonArray matchingPosts(const QJsonObject& params) const;
    void countTerms();

    QString m_dir;
    QJsonObject m_settings;
    QJsonArray m_posts;
    QJsonArray m_pages;
    QJsonArray m_categories;
    QJsonArray m_tags;
    QJsonArray m_attributes;
};

} // namespace sample
