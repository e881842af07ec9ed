#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshComponent.h"

#include <algorithm>

namespace UI {

namespace {
constexpr double kTableGroupedSectionGap = 18;
constexpr double kTableRowAnimationDuration = 0.3;

// Where scrolling to a row brings it down the table.
ScrollPlacement rowPlacement(TableViewScrollPosition position)
{
    switch (position) {
    case TableViewScrollPosition::Top:
        return ScrollPlacement::Start;
    case TableViewScrollPosition::Middle:
        return ScrollPlacement::Middle;
    case TableViewScrollPosition::Bottom:
        return ScrollPlacement::End;
    case TableViewScrollPosition::None:
        break;
    }
    return ScrollPlacement::Nearest;
}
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
    if (auto cell = m_reusePool.dequeue(identifier))
        return cell;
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
        m_reusePool.enqueue(it->second);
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
    auto source = dataSource();
    return givenCellOrEmpty(source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr,
        "TableView: the data source gave no cell for a row; an empty cell stands in");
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
    m_visibleCells.removeIf([&](const IndexPath& path) { return !wanted.count(path); }, m_reusePool);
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
        m_visibleCells.forget(cell);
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

const TableView::SectionGeometry* TableView::sectionAt(std::int64_t section)
{
    applyPendingReload();
    if (section < 0 || section >= static_cast<std::int64_t>(m_sections.size()))
        return nullptr;
    return &m_sections[static_cast<size_t>(section)];
}

std::vector<std::int64_t> TableView::rowCounts() const
{
    std::vector<std::int64_t> counts;
    for (auto& geometry : m_sections)
        counts.push_back(static_cast<std::int64_t>(geometry.rowTops.size()));
    return counts;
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
    auto* geometry = sectionAt(section);
    return geometry ? static_cast<std::int64_t>(geometry->rowTops.size()) : 0;
}

Gfx::Rect TableView::rectForHeaderInSection(std::int64_t section)
{
    auto* geometry = sectionAt(section);
    return geometry ? Gfx::Rect { 0, geometry->top, bounds().width(), geometry->headerHeight } : Gfx::Rect {};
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

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated)
{
    applyPendingReload();
    if (!validIndexPath(indexPath)) {
        Fnd::log("TableView: scrollToRow with a row outside the table");
        return;
    }
    Gfx::Point offset
        = contentOffsetPlacing(rectForRowAtIndexPath(indexPath), ScrollPlacement::Keep, rowPlacement(position));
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

TableView::TapReport TableView::tapReport()
{
    return reportTo(*this, tableDelegate(), &TableViewDelegate::didDeselectRowAtIndexPath,
        &TableViewDelegate::didSelectRowAtIndexPath);
}

void TableView::selectTapped(const IndexPath& row, const TapReport& report)
{
    if (m_selected && m_selected != row) {
        IndexPath previous = *m_selected;
        deselectRowAtIndexPath(previous, false);
        report.deselected(previous);
    }
    selectRowAtIndexPath(row, false, TableViewScrollPosition::None);
    report.selected(row);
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
        m_reusePool.enqueue(cell);
    }
    computeGeometry();
    tile();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    beginUpdates();
    auto& pending = m_batch.pending();
    pending.inserted.insert(pending.inserted.end(), indexPaths.begin(), indexPaths.end());
    pending.animated |= animation != TableViewRowAnimation::None;
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    beginUpdates();
    auto& pending = m_batch.pending();
    pending.deleted.insert(pending.deleted.end(), indexPaths.begin(), indexPaths.end());
    pending.animated |= animation != TableViewRowAnimation::None;
    endUpdates();
}

void TableView::beginUpdates()
{
    m_batch.begin([this] { applyPendingReload(); });
}

void TableView::endUpdates()
{
    m_batch.end([this](const IndexPathUpdates& updates) { applyUpdates(updates); });
}

void TableView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion)
{
    beginUpdates();
    bool animated = false;
    if (updates)
        updates();
    animated = m_batch.pending().animated;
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

void TableView::applyUpdates(const IndexPathUpdates& updates)
{
    std::vector<std::int64_t> oldCounts = rowCounts();
    computeGeometry();

    // The data source must agree with the changes; otherwise everything is asked again.
    if (!updates.countsAgree(oldCounts, rowCounts())) {
        Fnd::log("TableView: the row counts after an update do not match the changes; reloading");
        m_needsReload = true;
        applyPendingReload();
        tile();
        return;
    }

    m_visibleCells.remap([&](const IndexPath& path) { return updates.indexPathAfter(path); }, m_reusePool);
    if (m_selected)
        m_selected.reset();
    tile();
}

}
