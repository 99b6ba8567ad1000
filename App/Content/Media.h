/*
 * Declares the media records that content JSON refers to. FeaturedMedia and MediaDetails rely on
 * the generic record reading and writing. SourceFile carries the same fields as FeaturedMedia but
 * has its own decoder and encoder specialisations, which check and emit "source_file" themselves.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

// A reference to one uploaded image.
struct FeaturedMedia {
#define ZEPH_FEATURED_MEDIA_FIELDS(F)                                                                        \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, clientID, "client_id")                                                                         \
    F(QString, sourceFile, "source_file")
    ZEPH_RECORD(FeaturedMedia, ZEPH_FEATURED_MEDIA_FIELDS)
};

struct MediaDetails {
#define ZEPH_MEDIA_DETAILS_FIELDS(F)                                                                         \
    F(qint64, width, "width")                                                                                \
    F(qint64, height, "height")
    ZEPH_RECORD(MediaDetails, ZEPH_MEDIA_DETAILS_FIELDS)
};

// Like FeaturedMedia, but a reference without its file name is no reference: "source_file" is
// required when read and always written.
struct SourceFile {
#define ZEPH_SOURCE_FILE_FIELDS(F)                                                                           \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, clientID, "client_id")                                                                         \
    F(QString, sourceFile, "source_file")
    ZEPH_RECORD(SourceFile, ZEPH_SOURCE_FILE_FIELDS)
};

} // namespace app

namespace app::record {

template <> struct CustomDecoder<SourceFile> {
    static bool decode(const QJsonValue& value, SourceFile& out, DecodeError& error)
    {
        if (!value.isObject())
            return detail::fail(error, QStringLiteral("object"), value);
        if (!detail::decodeRecord(value.toObject(), out, error))
            return false;
        // A record that decoded but has no source file fails here, with the error's path and
        // message set by hand so the report names "source_file".
        if (out.sourceFile)
            return true;
        error.path = QStringLiteral("source_file");
        error.message = QStringLiteral("required value missing");
        return false;
    }
};

} // namespace app::record

namespace app::record::detail {

template <> inline QJsonValue encode<SourceFile>(const SourceFile& value)
{
    QJsonObject object = encodeRecord(value);
    // insert overwrites whatever encodeRecord wrote under this key, so an unset file name goes out
    // as the empty string.
    object.insert(QLatin1StringView("source_file"), value.sourceFile.value_or(QString()));
    return object;
}

} // namespace app::record::detail
