/*
 * Sets up a TextField as a search input and turns returnTapped into searchTapped with trimmed
 * text, so "  cats " becomes "cats".
 */
#include "Platform/UI/SearchField.h"

namespace platform {

SearchField::SearchField(QWidget* parent)
    : TextField(parent)
{
    setClearButtonEnabled(true);
    setTextMargins(10, 0, 10, 0);
    setBackgroundColor(QColor(0xee, 0xee, 0xef));
    connect(this, &TextField::returnTapped, this, [this] { emit searchTapped(text().trimmed()); });
}

} // namespace platform
