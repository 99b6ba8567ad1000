/*
 * The callbacks a TableView makes. The data source supplies counts, cells and optional header and
 * footer views, and the delegate optionally sizes rows and sections and reacts to display,
 * selection and scrolling. Only numberOfRows and cellForRow must be overridden; the defaults give
 * one section with no headers or footers.
 */
#pragma once

#include "Platform/UI/IndexPath.h"

#include <optional>

namespace platform {

// Forward declarations keep this header from pulling in the full view classes.
class TableView;
class TableViewCell;
class CollectionReusableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView* tableView, int section) = 0;
    virtual TableViewCell* cellForRow(TableView* tableView, const IndexPath& indexPath) = 0;
    // Returning nullptr means the section gets no header or footer view.
    virtual CollectionReusableView* viewForHeader(TableView*, int) { return nullptr; }
    virtual CollectionReusableView* viewForFooter(TableView*, int) { return nullptr; }
};

// Heights are optional: nullopt keeps the table's rowHeight / section heights.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<qreal> heightForRow(TableView*, const IndexPath&) { return {}; }
    virtual std::optional<qreal> heightForHeader(TableView*, int) { return {}; }
    virtual std::optional<qreal> heightForFooter(TableView*, int) { return {}; }
    // The cell may be null when the displayed cell is not a TableViewCell.
    virtual void willDisplay(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didSelectRow(TableView*, const IndexPath&) {}
    virtual void didScroll(TableView*) {}
};

} // namespace platform
