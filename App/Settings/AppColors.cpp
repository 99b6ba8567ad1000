/*
 * Defines every palette accessor with one macro, which reads a hex text through
 * hexStringToUIColor.
 */
#include "App/Settings/AppColors.h"

#include "App/Settings/HexColor.h"

namespace app::AppColors {

// The function-local static parses the hex text on the first call only. Later calls return a
// reference to that same QColor, and C++ makes the first initialization thread-safe.
#define ZEPH_APP_COLOR(name, hex)                                                                            \
    const QColor& name()                                                                                     \
    {                                                                                                        \
        static const QColor color = hexStringToUIColor(QStringLiteral(hex));                                 \
        return color;                                                                                        \
    }

// Each name repeats its hex text; a new colour also needs a matching declaration in the header.
ZEPH_APP_COLOR(gray1A1A1A, "#1A1A1A")
ZEPH_APP_COLOR(grayEBEBEB, "#EBEBEB")
ZEPH_APP_COLOR(grayF9F9F9, "#F9F9F9")
ZEPH_APP_COLOR(grayDEDEDE, "#DEDEDE")
ZEPH_APP_COLOR(grayE4E4E4, "#E4E4E4")
ZEPH_APP_COLOR(grayB0B0B0, "#B0B0B0")
ZEPH_APP_COLOR(gray6F6F6F, "#6F6F6F")
ZEPH_APP_COLOR(gray414141, "#414141")
ZEPH_APP_COLOR(gray1E1E1E, "#1E1E1E")
ZEPH_APP_COLOR(gray808080, "#808080")
ZEPH_APP_COLOR(gray525252, "#525252")
ZEPH_APP_COLOR(black000000, "#000000")

} // namespace app::AppColors
