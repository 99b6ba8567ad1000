/*
 * Declares the colour records. A ColorStyleObject wraps one AppData, which holds a list of Color
 * stops, their locations, a type and an angle. DefaultIconObject is a separate small record of an
 * icon's title, name and two qint64 flags.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

// One colour stop.
struct Color {
// The hex and alpha fields match the two arguments of hexStringToUIColor in HexColor.h, which
// turns such a stop into a QColor.
#define ZEPH_COLOR_FIELDS(F)                                                                                 \
    F(QString, hex, "hex")                                                                                   \
    F(double, alpha, "alpha")
    ZEPH_RECORD(Color, ZEPH_COLOR_FIELDS)
};

// A solid colour (first stop) or a "linear"/"circle" gradient.
struct AppData {
// colors and locations are two parallel lists kept as separate fields, and locations are strings,
// not numbers; nothing here ties their lengths together.
#define ZEPH_APP_DATA_FIELDS(F)                                                                              \
    F(QList<Color>, colors, "colors")                                                                        \
    F(QList<QString>, locations, "locations")                                                                \
    F(QString, type, "type")                                                                                 \
    F(qint64, angle, "angle")
    ZEPH_RECORD(AppData, ZEPH_APP_DATA_FIELDS)
};

struct ColorStyleObject {
#define ZEPH_COLOR_STYLE_OBJECT_FIELDS(F) F(AppData, appData, "app_data")
    ZEPH_RECORD(ColorStyleObject, ZEPH_COLOR_STYLE_OBJECT_FIELDS)
};

struct DefaultIconObject {
#define ZEPH_DEFAULT_ICON_OBJECT_FIELDS(F)                                                                   \
    F(QString, title, "title")                                                                               \
    F(QString, name, "name")                                                                                 \
    F(qint64, isDefault, "is_default")                                                                       \
    F(qint64, isBlack, "is_black")
    ZEPH_RECORD(DefaultIconObject, ZEPH_DEFAULT_ICON_OBJECT_FIELDS)
};

} // namespace app
