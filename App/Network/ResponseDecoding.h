#pragma once

#include "App/Settings/Record.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QMap>
#include <QString>
#include <optional>

namespace app::ResponseDecoding {

// A 200 body as the record the caller asked for: a record or a list of them, one JSON string, or
// an object of strings. Nothing and the reason when the body does not match.
template <class T> std::optional<T> decode(const QByteArray& body, record::DecodeError& error)
{
    if constexpr (std::is_same_v<T, QString>) {
        // A bare JSON string is not a document of its own; read it as the one element of a list.
        const auto list = record::fromJsonBytes<QList<QString>>('[' + body + ']', &error);
        if (list && list->size() == 1) {
            return list->first();
        }
        if (list) {
            error = {QString(), QStringLiteral("expected one string")};
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, QMap<QString, QString>>) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (!document.isObject()) {
            error = {QString(), QStringLiteral("expected object")};
            return std::nullopt;
        }
        QMap<QString, QString> map;
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString()) {
                error = {it.key(),
                         QStringLiteral("expected string, got ") + record::detail::jsonTypeName(it.value())};
                return std::nullopt;
            }
            map.insert(it.key(), it.value().toString());
        }
        return map;
    } else {
        return record::fromJsonBytes<T>(body, &error);
    }
}

} // namespace app::ResponseDecoding
