#pragma once

#include <QColor>

// The app-wide palette; each colour is made on first use.
namespace app::AppColors {
const QColor& gray1A1A1A();
const QColor& grayEBEBEB();
const QColor& grayF9F9F9();
const QColor& grayDEDEDE();
const QColor& grayE4E4E4();
const QColor& grayB0B0B0();
const QColor& gray6F6F6F();
const QColor& gray414141();
const QColor& gray1E1E1E();
const QColor& gray808080();
const QColor& gray525252();
const QColor& black000000();
} // namespace app::AppColors
