#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace UI {

namespace {
constexpr double kTableGroupedSectionGap = 18;
constexpr double kTableRowAnimationDuration = 0.3;
}

std::shared_ptr<TableView> TableView::make(const Gfx::Rect& frame, TableViewStyle style)
{
    auto table = alloc<TableView>();
    table->initWithStyle(frame, style);
    return table;
}

void TableView::initWithFrame(const Gfx::Rect& frame)
{
    ScrollView::initWithFrame(frame);
    setAlwaysBounceVertical(true);
    setBackgroundColor(Gfx::Color::whiteColor());
}

void TableView::initWithStyle(const Gfx::Rect& frame, TableViewStyle style)
{
    m_style = style;
    if (style == TableViewStyle::Grouped) {
        m_sectionHeaderHeight = kTableGroupedSectionGap;
        m_sectionFooterHeight = kTableGroupedSectionGap;
    }
    initWithFrame(frame);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    m_dataSource = std::move(dataSource);
    reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    m_tableDelegate = delegate;
    auto strong = delegate.lock();
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::static_pointer_cast<ScrollViewDelegate>(strong)));
    reloadData();
}

void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    reloadData();
}

void TableView::setSectionHeaderHeight(double height)
{
    m_sectionHeaderHeight = height;
    reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    for (auto& [path, cell] : m_visibleCells)
        configureSeparator(*cell);
}

void TableView::setSeparatorColor(const Gfx::Color& color)
{
    m_separatorColor = color;
    for (auto& [path, cell] : m_visibleCells)
        configureSeparator(*cell);
}

void TableView::setSeparatorInset(const Gfx::EdgeInsets& inset)
{
    m_separatorInset = inset;
    for (auto& [path, cell] : m_visibleCells)
        configureSeparator(*cell);
}

void TableView::configureSeparator(TableViewCell& cell)
{
    auto& line = cell.separatorView();
    line->setHidden(m_separatorStyle == TableViewCellSeparatorStyle::None);
    line->setBackgroundColor(m_separatorColor);
    cell.setSeparatorInset(m_separatorInset);
}

void TableView::setTableHeaderView(const std::shared_ptr<View>& view)
{
    replaceEdgeView(m_tableHeaderView, m_tableHeaderHeight, view);
}

void TableView::setTableFooterView(const std::shared_ptr<View>& view)
{
    replaceEdgeView(m_tableFooterView, m_tableFooterHeight, view);
}

// The table's header or footer: its height is taken when it is set, so setting the same
// view again re-lays out with its new height.
void TableView::replaceEdgeView(std::shared_ptr<View>& slot, double& height, const std::shared_ptr<View>& view)
{
    if (slot && slot != view)
        slot->removeFromSuperview();
    slot = view;
    height = view ? view->frame().height() : 0;
    if (view && view->superview().get() != this)
        addSubview(view);
    if (!m_needsReload) {
        computeGeometry();
        tile();
    }
    setNeedsLayout();
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto pool = m_reusePool.find(identifier);
    if (pool != m_reusePool.end() && !pool->second.empty()) {
        auto cell = pool->second.back();
        pool->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto registration = m_registrations.find(identifier);
    if (registration != m_registrations.end())
        return registration->second();
    return nullptr;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier, const IndexPath&)
{
    if (auto cell = dequeueReusableCellWithIdentifier(identifier))
        return cell;
    Fnd::log("TableView: no cell class registered for identifier " + identifier);
    return TableViewCell::make(TableViewCellStyle::Default, identifier);
}

void TableView::enqueueCell(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        m_reusePool[cell->reuseIdentifier()].push_back(cell);
}

void TableView::reloadData()
{
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::applyPendingReload()
{
    if (!m_needsReload)
        return;
    m_needsReload = false;
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    // Last row first: the pool hands the cells out from its back, so each row that is shown
    // again gets the cell it had, whose labels then keep their laid-out text.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        enqueueCell(it->second);
    for (auto& [section, view] : m_headerViews)
        view->removeFromSuperview();
    for (auto& [section, view] : m_footerViews)
        view->removeFromSuperview();
    m_headerViews.clear();
    m_footerViews.clear();
    m_askedHeaders.clear();
    m_askedFooters.clear();
    m_selected.reset();
    computeGeometry();
}

void TableView::computeGeometry()
{
    auto source = dataSource();
    auto delegate = tableDelegate();
    std::int64_t sections = 0;
    if (source)
        sections = std::max<std::int64_t>(0, source->numberOfSectionsInTableView(*this).value_or(1));
    m_sections.assign(static_cast<size_t>(sections), {});
    double y = m_tableHeaderHeight;
    for (std::int64_t s = 0; s < sections; ++s) {
        auto& geometry = m_sections[static_cast<size_t>(s)];
        geometry.top = y;
        std::optional<double> header = delegate ? delegate->heightForHeaderInSection(*this, s) : std::nullopt;
        geometry.headerHeight = std::max(0.0, header.value_or(m_sectionHeaderHeight));
        y += geometry.headerHeight;
        std::int64_t rows = std::max<std::int64_t>(0, source->numberOfRowsInSection(*this, s));
        for (std::int64_t r = 0; r < rows; ++r) {
            std::optional<double> height = delegate ? delegate->heightForRowAtIndexPath(*this, { s, r }) : std::nullopt;
            double h = std::max(0.0, height.value_or(m_rowHeight));
            geometry.rowTops.push_back(y);
            geometry.rowHeights.push_back(h);
            y += h;
        }
        std::optional<double> footer = delegate ? delegate->heightForFooterInSection(*this, s) : std::nullopt;
        geometry.footerHeight = std::max(0.0, footer.value_or(m_sectionFooterHeight));
        y += geometry.footerHeight;
    }
    if (m_tableFooterView)
        m_tableFooterView->setFrame({ 0, y, bounds().width(), m_tableFooterHeight });
    y += m_tableFooterHeight;
    setContentSize({ bounds().width(), y });
    placeTableHeaderAndFooter();
}

void TableView::placeTableHeaderAndFooter()
{
    double width = bounds().width();
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame({ 0, 0, width, m_tableHeaderHeight });
    if (m_tableFooterView)
        m_tableFooterView->setFrame({ 0, contentSize().height - m_tableFooterHeight, width, m_tableFooterHeight });
}

std::shared_ptr<TableViewCell> TableView::makeCellFor(const IndexPath& indexPath)
{
    std::shared_ptr<TableViewCell> cell;
    if (auto source = dataSource())
        cell = source->cellForRowAtIndexPath(*this, indexPath);
    if (!cell) {
        Fnd::log("TableView: the data source gave no cell for a row; an empty cell stands in");
        cell = TableViewCell::make();
    }
    return cell;
}

void TableView::placeSectionViews(std::int64_t section, const Gfx::Rect& visible)
{
    auto& geometry = m_sections[static_cast<size_t>(section)];
    auto delegate = tableDelegate();
    double width = bounds().width();
    double sectionBottom = geometry.bottom();
    if (geometry.headerHeight > 0) {
        double y = geometry.top;
        if (m_style == TableViewStyle::Plain) {
            double pinned = visible.minY() + adjustedContentInset().top;
            y = std::max(y, std::min(pinned, sectionBottom - geometry.footerHeight - geometry.headerHeight));
            y = std::max(y, geometry.top);
        }
        Gfx::Rect rect { 0, y, width, geometry.headerHeight };
        if (rect.intersects(visible)) {
            if (!m_askedHeaders.count(section)) {
                m_askedHeaders.insert(section);
                if (delegate) {
                    if (auto view = delegate->viewForHeaderInSection(*this, section))
                        m_headerViews[section] = view;
                }
            }
            if (auto it = m_headerViews.find(section); it != m_headerViews.end()) {
                it->second->setFrame(rect);
                if (it->second->superview().get() != this)
                    addSubview(it->second);
                else
                    bringSubviewToFront(it->second);
            }
        } else if (auto it = m_headerViews.find(section); it != m_headerViews.end()) {
            it->second->removeFromSuperview();
        }
    }
    if (geometry.footerHeight > 0) {
        Gfx::Rect rect { 0, sectionBottom - geometry.footerHeight, width, geometry.footerHeight };
        if (rect.intersects(visible)) {
            if (!m_askedFooters.count(section)) {
                m_askedFooters.insert(section);
                if (delegate) {
                    if (auto view = delegate->viewForFooterInSection(*this, section))
                        m_footerViews[section] = view;
                }
            }
            if (auto it = m_footerViews.find(section); it != m_footerViews.end()) {
                it->second->setFrame(rect);
                if (it->second->superview().get() != this)
                    addSubview(it->second);
            }
        } else if (auto it = m_footerViews.find(section); it != m_footerViews.end()) {
            it->second->removeFromSuperview();
        }
    }
}

size_t TableView::SectionGeometry::rowAtOrAbove(double y) const
{
    auto first = std::upper_bound(rowTops.begin(), rowTops.end(), y);
    return first == rowTops.begin() ? 0 : static_cast<size_t>(first - rowTops.begin()) - 1;
}

void TableView::tile()
{
    Gfx::Rect visible = bounds();
    double width = visible.width();
    std::set<IndexPath> wanted;
    for (size_t s = 0; s < m_sections.size(); ++s) {
        auto& geometry = m_sections[s];
        if (geometry.bottom() <= visible.minY() || geometry.top >= visible.maxY())
            continue;
        for (size_t r = geometry.rowAtOrAbove(visible.minY()); r < geometry.rowTops.size() && geometry.rowTops[r] < visible.maxY(); ++r) {
            Gfx::Rect rect { 0, geometry.rowTops[r], width, geometry.rowHeights[r] };
            if (rect.intersects(visible))
                wanted.insert({ static_cast<std::int64_t>(s), static_cast<std::int64_t>(r) });
        }
    }
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!wanted.count(it->first)) {
            auto cell = it->second;
            it = m_visibleCells.erase(it);
            enqueueCell(cell);
        } else {
            ++it;
        }
    }
    auto delegate = tableDelegate();
    for (auto& path : wanted) {
        auto& geometry = m_sections[static_cast<size_t>(path.section)];
        Gfx::Rect rect { 0, geometry.rowTops[static_cast<size_t>(path.row)], width,
            geometry.rowHeights[static_cast<size_t>(path.row)] };
        auto existing = m_visibleCells.find(path);
        if (existing != m_visibleCells.end()) {
            existing->second->setFrame(rect);
            continue;
        }
        auto cell = makeCellFor(path);
        // A data source that hands back a cell it already shows elsewhere moves it here.
        for (auto it = m_visibleCells.begin(); it != m_visibleCells.end(); ++it) {
            if (it->second == cell) {
                m_visibleCells.erase(it);
                break;
            }
        }
        cell->setFrame(rect);
        configureSeparator(*cell);
        cell->setSelected(m_selected == path);
        insertSubview(cell, 0);
        m_visibleCells[path] = cell;
        cell->layoutIfNeeded();
        if (delegate)
            delegate->willDisplayCell(*this, *cell, path);
    }
    for (size_t s = 0; s < m_sections.size(); ++s)
        placeSectionViews(static_cast<std::int64_t>(s), visible);
    for (auto& component : { refreshHeader(), refreshFooter() }) {
        if (component)
            bringSubviewToFront(component);
    }
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    applyPendingReload();
    tile();
}

void TableView::contentOffsetDidChange()
{
    if (!m_needsReload)
        tile();
}

bool TableView::validIndexPath(const IndexPath& indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < static_cast<std::int64_t>(m_sections.size()) && indexPath.row >= 0
        && indexPath.row < static_cast<std::int64_t>(m_sections[static_cast<size_t>(indexPath.section)].rowTops.size());
}

std::int64_t TableView::numberOfSections()
{
    applyPendingReload();
    return static_cast<std::int64_t>(m_sections.size());
}

std::int64_t TableView::numberOfRowsInSection(std::int64_t section)
{
    applyPendingReload();
    if (section < 0 || section >= static_cast<std::int64_t>(m_sections.size()))
        return 0;
    return static_cast<std::int64_t>(m_sections[static_cast<size_t>(section)].rowTops.size());
}

Gfx::Rect TableView::rectForHeaderInSection(std::int64_t section)
{
    applyPendingReload();
    if (section < 0 || section >= static_cast<std::int64_t>(m_sections.size()))
        return {};
    auto& geometry = m_sections[static_cast<size_t>(section)];
    return { 0, geometry.top, bounds().width(), geometry.headerHeight };
}

Gfx::Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath)
{
    applyPendingReload();
    if (!validIndexPath(indexPath))
        return {};
    auto& geometry = m_sections[static_cast<size_t>(indexPath.section)];
    return { 0, geometry.rowTops[static_cast<size_t>(indexPath.row)], bounds().width(),
        geometry.rowHeights[static_cast<size_t>(indexPath.row)] };
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Gfx::Point point)
{
    applyPendingReload();
    for (size_t s = 0; s < m_sections.size(); ++s) {
        auto& geometry = m_sections[s];
        if (geometry.rowTops.empty() || point.y < geometry.rowTops.front() || point.y >= geometry.bottom())
            continue;
        size_t r = geometry.rowAtOrAbove(point.y);
        if (point.y < geometry.rowTops[r] + geometry.rowHeights[r])
            return IndexPath { static_cast<std::int64_t>(s), static_cast<std::int64_t>(r) };
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_visibleCells.cellAt(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    return m_visibleCells.indexPathOf(cell);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const
{
    return m_visibleCells.cells();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated)
{
    applyPendingReload();
    if (!validIndexPath(indexPath)) {
        Fnd::log("TableView: scrollToRow with a row outside the table");
        return;
    }
    Gfx::Rect row = rectForRowAtIndexPath(indexPath);
    double height = bounds().height();
    Gfx::EdgeInsets inset = adjustedContentInset();
    Gfx::Point offset = contentOffset();
    switch (position) {
    case TableViewScrollPosition::Top:
        offset.y = row.minY() - inset.top;
        break;
    case TableViewScrollPosition::Middle:
        offset.y = row.midY() - height / 2;
        break;
    case TableViewScrollPosition::Bottom:
        offset.y = row.maxY() - height + inset.bottom;
        break;
    case TableViewScrollPosition::None:
        if (row.maxY() > offset.y + height - inset.bottom)
            offset.y = row.maxY() - height + inset.bottom;
        if (row.minY() < offset.y + inset.top)
            offset.y = row.minY() - inset.top;
        break;
    }
    offset.y = std::clamp(offset.y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(offset, animated);
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool, TableViewScrollPosition position)
{
    if (m_selected) {
        if (auto cell = cellForRowAtIndexPath(*m_selected))
            cell->setSelected(false);
    }
    m_selected = indexPath;
    if (!indexPath)
        return;
    if (auto cell = cellForRowAtIndexPath(*indexPath))
        cell->setSelected(true);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(*indexPath, position, false);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
    if (m_selected == indexPath)
        m_selected.reset();
}

void TableView::touchesBegan(const TouchSet& touches, Event*)
{
    m_touchedRow.reset();
    if (touches.empty())
        return;
    m_touchedRow = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (m_touchedRow) {
        if (auto cell = cellForRowAtIndexPath(*m_touchedRow))
            cell->setHighlighted(true);
    }
}

void TableView::touchesMoved(const TouchSet&, Event*) { }

void TableView::touchesEnded(const TouchSet& touches, Event*)
{
    auto touched = m_touchedRow;
    m_touchedRow.reset();
    if (!touched || touches.empty())
        return;
    if (auto cell = cellForRowAtIndexPath(*touched))
        cell->setHighlighted(false);
    if (indexPathForRowAtPoint(touches.front()->locationInView(this)) != touched)
        return;
    auto keepAlive = shared_from_this();
    auto delegate = tableDelegate();
    if (m_selected && m_selected != touched) {
        IndexPath previous = *m_selected;
        deselectRowAtIndexPath(previous, false);
        if (delegate)
            delegate->didDeselectRowAtIndexPath(*this, previous);
    }
    selectRowAtIndexPath(touched, false, TableViewScrollPosition::None);
    if (delegate)
        delegate->didSelectRowAtIndexPath(*this, *touched);
}

void TableView::touchesCancelled(const TouchSet&, Event*)
{
    if (m_touchedRow) {
        if (auto cell = cellForRowAtIndexPath(*m_touchedRow))
            cell->setHighlighted(false);
    }
    m_touchedRow.reset();
}

// --- Updates

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    applyPendingReload();
    for (auto& path : indexPaths) {
        auto it = m_visibleCells.find(path);
        if (it == m_visibleCells.end())
            continue;
        auto cell = it->second;
        m_visibleCells.erase(it);
        enqueueCell(cell);
    }
    computeGeometry();
    tile();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    beginUpdates();
    m_pending.insertedRows.insert(m_pending.insertedRows.end(), indexPaths.begin(), indexPaths.end());
    m_pending.animated |= animation != TableViewRowAnimation::None;
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    beginUpdates();
    m_pending.deletedRows.insert(m_pending.deletedRows.end(), indexPaths.begin(), indexPaths.end());
    m_pending.animated |= animation != TableViewRowAnimation::None;
    endUpdates();
}

void TableView::beginUpdates()
{
    if (m_updateDepth++ == 0) {
        applyPendingReload();
        m_pending = {};
    }
}

void TableView::endUpdates()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    PendingUpdates updates = std::move(m_pending);
    m_pending = {};
    applyUpdates(updates);
}

void TableView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion)
{
    beginUpdates();
    bool animated = false;
    if (updates)
        updates();
    animated = m_pending.animated;
    endUpdates();
    if (!completion)
        return;
    auto& loop = Fnd::RunLoop::main();
    auto run = [completion = std::move(completion)] { completion(true); };
    if (animated)
        loop.dispatchAfter(kTableRowAnimationDuration, run);
    else
        loop.dispatchAsync(run);
}

void TableView::applyUpdates(const PendingUpdates& updates)
{
    std::vector<std::int64_t> oldCounts;
    for (auto& geometry : m_sections)
        oldCounts.push_back(static_cast<std::int64_t>(geometry.rowTops.size()));

    auto newSectionOf = [&](std::int64_t section) -> std::optional<std::int64_t> {
        if (updates.deletedSections.count(section))
            return std::nullopt;
        std::int64_t moved = section;
        for (auto deleted : updates.deletedSections) {
            if (deleted < section)
                --moved;
        }
        for (auto inserted : updates.insertedSections) {
            if (inserted <= moved)
                ++moved;
        }
        return moved;
    };

    computeGeometry();

    // The data source must agree with the changes; otherwise everything is asked again.
    bool consistent = true;
    std::vector<std::int64_t> expected(m_sections.size(), -1);
    for (size_t s = 0; s < oldCounts.size(); ++s) {
        auto target = newSectionOf(static_cast<std::int64_t>(s));
        if (!target)
            continue;
        if (*target < 0 || *target >= static_cast<std::int64_t>(m_sections.size())) {
            consistent = false;
            break;
        }
        std::int64_t count = oldCounts[s];
        for (auto& path : updates.deletedRows) {
            if (path.section == static_cast<std::int64_t>(s))
                --count;
        }
        for (auto& path : updates.insertedRows) {
            if (path.section == *target)
                ++count;
        }
        expected[static_cast<size_t>(*target)] = count;
    }
    for (size_t s = 0; consistent && s < m_sections.size(); ++s) {
        if (expected[s] >= 0 && expected[s] != static_cast<std::int64_t>(m_sections[s].rowTops.size()))
            consistent = false;
    }
    if (!consistent) {
        Fnd::log("TableView: the row counts after an update do not match the changes; reloading");
        m_needsReload = true;
        applyPendingReload();
        tile();
        return;
    }

    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    for (auto& [path, cell] : m_visibleCells) {
        auto section = newSectionOf(path.section);
        bool deleted = !section
            || std::find(updates.deletedRows.begin(), updates.deletedRows.end(), path) != updates.deletedRows.end();
        if (deleted) {
            enqueueCell(cell);
            continue;
        }
        std::int64_t row = path.row;
        for (auto& gone : updates.deletedRows) {
            if (gone.section == path.section && gone.row < path.row)
                --row;
        }
        std::vector<std::int64_t> inserts;
        for (auto& added : updates.insertedRows) {
            if (added.section == *section)
                inserts.push_back(added.row);
        }
        std::sort(inserts.begin(), inserts.end());
        for (auto added : inserts) {
            if (added <= row)
                ++row;
        }
        moved[{ *section, row }] = cell;
    }
    m_visibleCells = std::move(moved);
    if (m_selected)
        m_selected.reset();
    tile();
}

}
