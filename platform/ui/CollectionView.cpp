/*
 * Shows the part of a layout that lies within the bounds, asking the data source for cells and
 * supplementary views as they come into sight and pooling them as they leave. A reload only sets a
 * flag; ensureLayout later brings counts, bounds and layout up to date in that order, and tile
 * matches the views to the layout's attributes. Scrolling goes straight to tile unless a reload is
 * pending. Inserts and deletes gather in a batch, after which applyUpdates carries visible cells
 * and selection to their new index paths before tiling again.
 */
#include "platform/ui/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/RefreshComponent.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace UI {

namespace {

    constexpr double kCollectionUpdateDuration = 0.3;

    std::shared_ptr<CollectionReusableView> makeCollectionViewNamed(
        const std::string& className, const Gfx::Rect& frame)
    {
        // The result is null both for an unknown name and for a class that is not a reusable view,
        // so an unknown name logs twice: once in the registry and once here.
        auto made = std::dynamic_pointer_cast<CollectionReusableView>(ClassRegistry::shared().make(className, frame));
        if (!made) {
            Fnd::log("CollectionView: " + className + " is not a registered reusable view class");
            return nullptr;
        }
        // Needed for a class without a frame factory, which the registry makes without looking at
        // the frame.
        made->setFrame(frame);
        return made;
    }

    // Where scrolling to an item brings it, across and down.
    std::pair<ScrollPlacement, ScrollPlacement> itemPlacement(CollectionViewScrollPosition position)
    {
        using Position = CollectionViewScrollPosition;
        // Run once per axis. None gives Nearest on both; a position that belongs to the other axis
        // gives Keep. Top, for example, yields Keep across and Start down, so the horizontal
        // offset is left as it is.
        auto along = [position](Position start, Position middle, Position end) {
            if (position == Position::None)
                return ScrollPlacement::Nearest;
            return position == start ? ScrollPlacement::Start
                : position == middle ? ScrollPlacement::Middle
                : position == end    ? ScrollPlacement::End
                                     : ScrollPlacement::Keep;
        };
        return { along(Position::Left, Position::CenteredHorizontally, Position::Right),
            along(Position::Top, Position::CenteredVertically, Position::Bottom) };
    }

}

std::shared_ptr<CollectionView> CollectionView::make(
    const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    // The object must be owned by a shared pointer before its init step, because setting the
    // layout there takes a shared reference to this view.
    auto view = alloc<CollectionView>();
    view->initWithFrame(frame, std::move(layout));
    return view;
}

void CollectionView::initWithFrame(const Gfx::Rect& frame) { initWithFrame(frame, nullptr); }

void CollectionView::initWithFrame(const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    ScrollView::initWithFrame(frame);
    // Recorded before the first pass, so that checkBoundsChange does not take the initial frame
    // for a change.
    m_lastBounds = bounds();
    if (!layout)
        layout = CollectionViewFlowLayout::make();
    setCollectionViewLayout(std::move(layout));
}

void CollectionView::dealloc()
{
    if (m_addTimer)
        m_addTimer->invalidate();
    m_addTimer.reset();
    // The layout is shared and may outlive this view, so its link back is cleared.
    if (m_layout)
        m_layout->setCollectionView({});
    ScrollView::dealloc();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    // Null is ignored, so once a layout is set it can be replaced but not removed. Setting the
    // current one again costs no layout pass.
    if (!layout || layout == m_layout)
        return;
    if (m_layout)
        m_layout->setCollectionView({});
    m_layout = std::move(layout);
    m_layout->setCollectionView(sharedAs<CollectionView>());
    setNeedsLayout();
}

void CollectionView::setCellsAddedPerTurn(int count)
{
    // 0 means no limit, and negative counts are treated as 0.
    m_cellsAddedPerTurn = std::max(0, count);
    setNeedsLayout();
}

void CollectionView::scheduleAddingCells()
{
    // A set timer doubles as the sign that cells are waiting for their turn, so at most one turn
    // is scheduled at a time.
    if (m_addTimer)
        return;
    // Weak, so that a waiting timer does not keep the view alive.
    std::weak_ptr<CollectionView> weak = sharedAs<CollectionView>();
    m_addTimer = Fnd::Timer::make(0, false, [weak](Fnd::Timer&) {
        auto self = weak.lock();
        if (!self)
            return;
        // Must come before the layout pass: tile reads a set timer as a used-up quota and would
        // add no cells, and scheduleAddingCells would refuse to plan the next turn.
        self->m_addTimer.reset();
        self->setNeedsLayout();
        self->layoutIfNeeded();
    });
    // Common modes: cells in sight are still added while the user drags.
    Fnd::RunLoop::main().addTimer(m_addTimer, Fnd::RunLoopMode::Common);
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource)
{
    m_dataSource = std::move(dataSource);
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    auto strong = delegate.lock();
    // Compared before the stored delegate is overwritten. An expired delegate counts as null here.
    bool changed = strong != m_collectionDelegate.lock();
    m_collectionDelegate = delegate;
    // The scroll view keeps its own reference under the base type, so both must be set together or
    // scroll events and collection events would go to different objects.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::static_pointer_cast<ScrollViewDelegate>(strong)));
    // The layout may ask the delegate for sizes.
    if (changed && m_layout)
        m_layout->invalidateLayout();
}

// --- Reuse

void CollectionView::registerClassForCellWithReuseIdentifier(
    const std::string& className, const std::string& identifier)
{
    // Only the name is stored. The class is looked up when a cell is made, so a wrong name shows
    // up in the log at the first dequeue, not here. Registering an identifier again replaces the
    // earlier class.
    m_cellRegistrations[identifier]
        = [className](const Gfx::Rect& frame) { return makeCollectionViewNamed(className, frame); };
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath)
{
    // A pooled cell is returned without consulting the layout. The frame below serves only a new
    // cell's init step; tile applies the attributes in both cases.
    if (auto cell = m_cellPool.dequeue(identifier))
        return cell;
    Gfx::Rect frame;
    if (m_layout) {
        if (auto attributes = m_layout->layoutAttributesForItemAtIndexPath(indexPath))
            frame = attributes->frame();
    }
    std::shared_ptr<CollectionViewCell> cell;
    if (auto registration = m_cellRegistrations.find(identifier); registration != m_cellRegistrations.end()) {
        auto made = registration->second(frame);
        cell = std::dynamic_pointer_cast<CollectionViewCell>(made);
        if (made && !cell)
            Fnd::log(std::string("CollectionView: ") + made->className() + " is not a cell class");
    } else {
        Fnd::log("CollectionView: no cell class registered for identifier " + identifier);
    }
    // Reached when the identifier has no registration, the name could not be made, or the class is
    // not a cell. A plain cell stands in, so callers can rely on a result.
    if (!cell)
        cell = CollectionViewCell::make(frame);
    cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath)
{
    // Pools are kept per kind, so a header and a footer with the same identifier are not mixed up.
    // Registrations are likewise keyed by kind and identifier together.
    if (auto pool = m_supplementaryPools.find(kind); pool != m_supplementaryPools.end()) {
        if (auto view = pool->second.dequeue(identifier))
            return view;
    }
    Gfx::Rect frame;
    if (m_layout) {
        if (auto attributes = m_layout->layoutAttributesForSupplementaryViewOfKind(kind, indexPath))
            frame = attributes->frame();
    }
    std::shared_ptr<CollectionReusableView> view;
    if (auto registration = m_supplementaryRegistrations.find({ kind, identifier });
        registration != m_supplementaryRegistrations.end())
        view = registration->second(frame);
    else
        Fnd::log("CollectionView: no " + kind + " view class registered for identifier " + identifier);
    if (!view)
        view = CollectionReusableView::make(frame);
    view->setReuseIdentifier(identifier);
    return view;
}

void CollectionView::enqueueSupplementary(const std::string& kind, const std::shared_ptr<CollectionReusableView>& view)
{
    m_supplementaryPools[kind].enqueue(view);
}

void CollectionView::recycleAll()
{
    // Both collections are taken out and emptied before their views are pooled, so code that runs
    // during pooling finds no visible views under old paths. The explicit clear matters because a
    // moved-from container has no promised content.
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    for (auto& [path, cell] : cells)
        m_cellPool.enqueue(cell);
    auto views = std::move(m_visibleSupplementary);
    m_visibleSupplementary.clear();
    for (auto& [key, view] : views)
        enqueueSupplementary(key.first, view);
}

// --- Layout passes

void CollectionView::reloadData()
{
    // Only marks the work, so several reloads before the next layout pass cost one. The old views
    // and counts stay until applyPendingReload runs.
    m_needsReload = true;
    setNeedsLayout();
}

void CollectionView::fetchCounts()
{
    m_itemCounts.clear();
    auto source = dataSource();
    if (!source)
        return;
    // A source that gives no section count has one section. Negative counts become 0, so
    // m_itemCounts of {3, 0} means two sections, the second empty; with no source there are no
    // sections.
    std::int64_t sections = std::max<std::int64_t>(0, source->numberOfSectionsInCollectionView(*this).value_or(1));
    for (std::int64_t section = 0; section < sections; ++section)
        m_itemCounts.push_back(std::max<std::int64_t>(0, source->numberOfItemsInSection(*this, section)));
}

void CollectionView::applyPendingReload()
{
    if (!m_needsReload)
        return;
    // Cleared before the data source is asked: if it calls numberOfSections while counting, a flag
    // still set would start the reload again without end.
    m_needsReload = false;
    recycleAll();
    // Forgotten so that the data source is asked once more for the headers and footers it did not
    // give before.
    m_missingSupplementary.clear();
    // A reload drops the selection, unlike an insert or delete, which carries it along in
    // applyUpdates.
    m_selected.clear();
    fetchCounts();
    if (m_layout)
        m_layout->invalidateLayout();
}

void CollectionView::checkBoundsChange()
{
    Gfx::Rect current = bounds();
    if (current == m_lastBounds)
        return;
    // The bounds change with scrolling as well as resizing. The new value is stored first, so the
    // layout is asked once for it even if its answer leads back here.
    m_lastBounds = current;
    if (m_layout && m_layout->shouldInvalidateLayoutForBoundsChange(current))
        m_layout->invalidateLayout();
}

void CollectionView::prepareLayoutIfNeeded()
{
    // The content size is read only after the layout has really prepared again, which keeps plain
    // scrolling cheap.
    if (m_layout && m_layout->prepareIfNeeded())
        setContentSize(m_layout->collectionViewContentSize());
}

void CollectionView::ensureLayout()
{
    // The order matters: a reload and a bounds change can each invalidate the layout, so preparing
    // comes last, once, and with the new counts.
    applyPendingReload();
    checkBoundsChange();
    prepareLayoutIfNeeded();
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    ensureLayout();
    if (m_layout)
        setContentSize(m_layout->collectionViewContentSize());
    tile();
}

void CollectionView::contentOffsetDidChange()
{
    // The counts and the layout are out of date until the reload is applied. The layout pass that
    // reloadData requested will tile instead.
    if (m_needsReload)
        return;
    checkBoundsChange();
    prepareLayoutIfNeeded();
    tile();
}

Gfx::Point CollectionView::targetContentOffsetForDragEnd(Gfx::Point proposed, Gfx::Point velocity)
{
    if (!m_layout)
        return proposed;
    // Holds the layout while its own method runs, even if that method leads to another layout
    // being set on this view.
    auto keepAlive = m_layout;
    return m_layout->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

bool CollectionView::validIndexPath(const IndexPath& indexPath) const
{
    // The section is checked before it is used as an index. With counts {3, 0}, section 0 row 2 is
    // valid, while section 0 row 3 and section 1 row 0 are not.
    return indexPath.section >= 0 && indexPath.section < static_cast<std::int64_t>(m_itemCounts.size())
        && indexPath.row >= 0 && indexPath.row < m_itemCounts[static_cast<size_t>(indexPath.section)];
}

void CollectionView::applyAttributes(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes)
{
    // The frame is compared and set with no transform in place, since a transform would affect
    // what the frame means; the attributes' own transform goes on afterwards. The other setters
    // are skipped when nothing changes, as this runs for visible elements on each scroll step.
    if (!view.transform().isIdentity())
        view.setTransform(Gfx::AffineTransform::identity());
    if (view.frame() != attributes.frame())
        view.setFrame(attributes.frame());
    if (!attributes.transform().isIdentity())
        view.setTransform(attributes.transform());
    if (view.alpha() != attributes.alpha())
        view.setAlpha(attributes.alpha());
    if (view.isHidden() != attributes.isHidden())
        view.setHidden(attributes.isHidden());
    view.applyLayoutAttributes(attributes);
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCellFor(const IndexPath& indexPath)
{
    auto source = dataSource();
    return givenCellOrEmpty(source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr,
        "CollectionView: the data source gave no cell for an item; an empty cell stands in");
}

// Expects counts and layout to be up to date already. The layout, data source and delegate are
// called from within, and a call that leads back here returns at once through m_tiling, so the
// collections being walked are not changed by a nested pass.
void CollectionView::tile()
{
    if (!m_layout || m_tiling)
        return;
    m_tiling = true;
    // The data source or delegate may let go of the last outside reference to this view during the
    // pass.
    auto keepAlive = shared_from_this();
    Gfx::Rect visible = bounds();
    std::map<IndexPath, std::shared_ptr<CollectionViewLayoutAttributes>> wantedCells;
    std::map<SupplementaryKey, std::shared_ptr<CollectionViewLayoutAttributes>> wantedViews;
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect(visible)) {
        // A layout may answer with more than was asked for, so elements outside the visible
        // rectangle are dropped here.
        if (!attributes || !attributes->frame().intersects(visible))
            continue;
        const IndexPath& path = attributes->indexPath();
        if (attributes->isCell()) {
            // Paths the counts do not cover are skipped, so the data source is not asked for an
            // item it does not have. Supplementary views need only a valid section: a section with
            // 0 items can still show its header.
            if (validIndexPath(path))
                wantedCells.emplace(path, attributes);
        } else if (path.section >= 0 && path.section < static_cast<std::int64_t>(m_itemCounts.size())) {
            wantedViews.emplace(SupplementaryKey { attributes->representedElementKind().utf8(), path }, attributes);
        }
    }

    // Elements that left the sight are pooled before new ones are requested, so a cell that
    // scrolled out at one edge can be reused at the other in the same pass.
    m_visibleCells.removeIf([&](const IndexPath& path) { return !wantedCells.count(path); }, m_cellPool);
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (!wantedViews.count(it->first)) {
            // View and kind are copied because erasing the entry destroys what they would refer
            // to.
            auto view = it->second;
            auto kind = it->first.first;
            it = m_visibleSupplementary.erase(it);
            enqueueSupplementary(kind, view);
        } else {
            ++it;
        }
    }

    bool added = false;
    // While cells wait for their turn, a pass in between adds none.
    int cellsAdded = m_addTimer ? m_cellsAddedPerTurn : 0;
    bool cellsLeft = false;
    auto delegate = collectionDelegate();
    for (auto& [path, attributes] : wantedCells) {
        if (auto existing = m_visibleCells.find(path); existing != m_visibleCells.end()) {
            applyAttributes(*existing->second, *attributes);
            continue;
        }
        // Only new cells count towards the limit; those already shown were updated above. The loop
        // goes on after the limit so that the remaining visible cells still get their attributes.
        if (m_cellsAddedPerTurn > 0 && cellsAdded >= m_cellsAddedPerTurn) {
            cellsLeft = true;
            continue;
        }
        ++cellsAdded;
        auto cell = makeCellFor(path);
        // The data source may hand back a cell that is still shown for another item. Its old entry
        // goes first, so that one view does not stand under two index paths.
        m_visibleCells.forget(cell);
        applyAttributes(*cell, *attributes);
        // Set from the stored selection because a reused cell may carry the state of the item it
        // showed before, and an item can be selected while out of sight.
        cell->setSelected(m_selected.count(path) > 0);
        if (cell->superview().get() != this)
            addSubview(cell);
        // Recorded before the delegate is called, so cellForItemAtIndexPath already finds the cell
        // from willDisplayCell. The cell is laid out by then too.
        m_visibleCells[path] = cell;
        added = true;
        cell->layoutIfNeeded();
        if (delegate)
            delegate->willDisplayCell(*this, *cell, path);
    }
    auto source = dataSource();
    for (auto& [key, attributes] : wantedViews) {
        if (auto existing = m_visibleSupplementary.find(key); existing != m_visibleSupplementary.end()) {
            applyAttributes(*existing->second, *attributes);
            continue;
        }
        // A null answer is remembered, or the data source would be asked again on each scroll
        // step. A reload or data change clears the memory.
        if (m_missingSupplementary.count(key))
            continue;
        std::shared_ptr<CollectionReusableView> view;
        if (source)
            view = source->viewForSupplementaryElementOfKind(*this, key.first, key.second);
        if (!view) {
            m_missingSupplementary.insert(key);
            continue;
        }
        applyAttributes(*view, *attributes);
        if (view->superview().get() != this)
            addSubview(view);
        m_visibleSupplementary[key] = view;
        added = true;
        view->layoutIfNeeded();
        if (delegate)
            delegate->willDisplaySupplementaryView(*this, *view, key.first, key.second);
    }

    if (added) {
        // Elements lie below the scroll view's other subviews, in zIndex order (cells under
        // supplementary views of the same zIndex).
        std::vector<std::tuple<std::int64_t, int, View*, std::shared_ptr<View>>> order;
        for (auto& [path, cell] : m_visibleCells) {
            // A visible cell without wanted attributes has no known zIndex and is ordered as 0.
            auto wanted = wantedCells.find(path);
            order.emplace_back(wanted == wantedCells.end() ? 0 : wanted->second->zIndex(), 0, cell.get(), cell);
        }
        for (auto& [key, view] : m_visibleSupplementary) {
            auto wanted = wantedViews.find(key);
            order.emplace_back(wanted == wantedViews.end() ? 0 : wanted->second->zIndex(), 1, view.get(), view);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        // Each view goes below those sent before it, so walking backwards leaves the first in
        // order at the very back. For zIndex 0 and 1, the view with 1 is sent first and the one
        // with 0 then slips beneath it.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            sendSubviewToBack(std::get<3>(*it));
    }
    if (cellsLeft)
        scheduleAddingCells();
    m_tiling = false;
}

// --- Questions

std::int64_t CollectionView::numberOfSections()
{
    // A question with a side effect: a pending reload is carried out now, recycling the visible
    // views, so that the answer matches the data source.
    applyPendingReload();
    return static_cast<std::int64_t>(m_itemCounts.size());
}

std::int64_t CollectionView::numberOfItemsInSection(std::int64_t section)
{
    applyPendingReload();
    if (section < 0 || section >= static_cast<std::int64_t>(m_itemCounts.size()))
        return 0;
    return m_itemCounts[static_cast<size_t>(section)];
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    // Comes before the path check, which would otherwise use counts from before a pending reload.
    ensureLayout();
    if (!m_layout || !validIndexPath(indexPath))
        return nullptr;
    return m_layout->layoutAttributesForItemAtIndexPath(indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForSupplementaryElementOfKind(
    const std::string& kind, const IndexPath& indexPath)
{
    ensureLayout();
    if (!m_layout)
        return nullptr;
    return m_layout->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Gfx::Point point)
{
    ensureLayout();
    if (!m_layout)
        return std::nullopt;
    std::shared_ptr<CollectionViewLayoutAttributes> best;
    // Layouts answer for rectangles, so a 1 by 1 square around the point is asked for: point (10,
    // 20) gives origin (9.5, 19.5). The exact test against each frame follows, as the square can
    // touch neighbouring items.
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect({ point.x - 0.5, point.y - 0.5, 1, 1 })) {
        if (!attributes || !attributes->isCell() || attributes->isHidden() || !attributes->frame().contains(point)
            || !validIndexPath(attributes->indexPath()))
            continue;
        // The highest zIndex wins; among equals the later element does.
        if (!best || attributes->zIndex() >= best->zIndex())
            best = attributes;
    }
    if (!best)
        return std::nullopt;
    return best->indexPath();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const
{
    // Null for an item out of sight, and also for one in sight whose cell is still waiting for its
    // turn.
    return m_visibleCells.cellAt(indexPath);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return m_visibleCells.indexPaths();
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, const IndexPath& indexPath) const
{
    auto it = m_visibleSupplementary.find({ kind, indexPath });
    return it == m_visibleSupplementary.end() ? nullptr : it->second;
}

void CollectionView::scrollToItemAtIndexPath(
    const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated)
{
    // Taken from the layout and not from a cell, so it works for items that are not on screen.
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        Fnd::log("CollectionView: scrollToItem with an item outside the collection view");
        return;
    }
    auto [across, down] = itemPlacement(position);
    // Clamped after placing: bringing the last item to the top, for example, may ask for an offset
    // past the end of the content.
    Gfx::Point offset = clampedOffset(contentOffsetPlacing(attributes->frame(), across, down));
    setContentOffset(offset, animated);
}

// --- Selection

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    return { m_selected.begin(), m_selected.end() };
}

void CollectionView::selectItemAtIndexPath(
    const std::optional<IndexPath>& indexPath, bool, CollectionViewScrollPosition position)
{
    // Cells losing the selection are updated while m_selected still lists them. The item being
    // selected is passed over, so its cell is not switched off and on again; with no index path,
    // nothing is passed over.
    for (auto& path : m_selected) {
        if (path == indexPath)
            continue;
        if (auto cell = cellForItemAtIndexPath(path))
            cell->setSelected(false);
    }
    m_selected.clear();
    if (!indexPath)
        return;
    // The earlier selection is already gone at this point, so an item outside the counts leaves
    // nothing selected.
    if (!validIndexPath(*indexPath)) {
        Fnd::log("CollectionView: selectItem with an item outside the collection view");
        return;
    }
    m_selected.insert(*indexPath);
    if (auto cell = cellForItemAtIndexPath(*indexPath))
        cell->setSelected(true);
    if (position != CollectionViewScrollPosition::None)
        scrollToItemAtIndexPath(*indexPath, position, false);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool)
{
    if (auto cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(false);
    // Erased whether or not a cell is visible; tile gives a cell that appears later its state from
    // this set.
    m_selected.erase(indexPath);
}

CollectionView::TapReport CollectionView::tapReport()
{
    return reportTo(*this, collectionDelegate(), &CollectionViewDelegate::didDeselectItemAtIndexPath,
        &CollectionViewDelegate::didSelectItemAtIndexPath);
}

void CollectionView::selectTapped(const IndexPath& item, const TapReport& report)
{
    // A copy, because deselectItemAtIndexPath erases from m_selected during the loop and the
    // delegate may change the selection as well.
    auto previous = m_selected;
    for (auto& path : previous) {
        if (path == item)
            continue;
        deselectItemAtIndexPath(path, false);
        report.deselected(path);
    }
    // The new selection is in place before it is reported, and deselections are reported first.
    // Tapping an item that is already selected reports it as selected again without a deselection.
    selectItemAtIndexPath(item, false, CollectionViewScrollPosition::None);
    report.selected(item);
}

// --- Updates

void CollectionView::invalidateLayoutForDataChange()
{
    // After a change the data source may have a header or footer where it gave none before.
    m_missingSupplementary.clear();
    if (m_layout)
        m_layout->invalidateLayout();
    prepareLayoutIfNeeded();
    tile();
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    // The change opens its own bracket, so the same code serves a lone insert and one made inside
    // performBatchUpdates. Deleting works the same way.
    beginUpdates();
    auto& inserted = m_batch.pending().inserted;
    inserted.insert(inserted.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    beginUpdates();
    auto& deleted = m_batch.pending().deleted;
    deleted.insert(deleted.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void CollectionView::beginUpdates()
{
    // A pending reload is handed over to run at the start, so that m_itemCounts holds the counts
    // from before the change, which applyUpdates compares with the new ones.
    m_batch.begin([this] { applyPendingReload(); });
}

void CollectionView::endUpdates()
{
    m_batch.end([this](const IndexPathUpdates& updates) { applyUpdates(updates); });
}

void CollectionView::performBatchUpdates(
    const std::function<void()>& updates, std::function<void(bool finished)> completion)
{
    // The updates block may release the last outside reference to this view.
    auto keepAlive = shared_from_this();
    beginUpdates();
    if (updates)
        updates();
    endUpdates();
    // Runs a fixed 0.3 seconds later with true, also when the update fell back to a reload. Only
    // the completion is captured, so it runs even if the view is gone by then.
    if (completion)
        Fnd::RunLoop::main().dispatchAfter(
            kCollectionUpdateDuration, [completion = std::move(completion)] { completion(true); });
}

void CollectionView::applyUpdates(const IndexPathUpdates& updates)
{
    // Saved first, since fetchCounts overwrites the member.
    std::vector<std::int64_t> oldCounts = m_itemCounts;
    fetchCounts();

    // The data source must agree with the changes; otherwise everything is asked again.
    if (oldCounts.size() != m_itemCounts.size() || !updates.countsAgree(oldCounts, m_itemCounts)) {
        Fnd::log("CollectionView: the item counts after an update do not match the changes; reloading");
        // Done at once and not through reloadData, so views and counts agree with the data source
        // when this returns. A section of 5 items with 2 deleted and 1 inserted must now report 4,
        // or this branch is taken; so must the number of sections be unchanged.
        m_needsReload = true;
        applyPendingReload();
        prepareLayoutIfNeeded();
        tile();
        return;
    }

    // Cells move to their items' new paths before tiling, or they would go on showing the wrong
    // items. After deleting row 1, the cell of row 3 is kept under row 2 without asking the data
    // source again.
    m_visibleCells.remap([&](const IndexPath& path) { return updates.indexPathAfter(path); }, m_cellPool);
    std::set<IndexPath> selected;
    for (auto& path : m_selected) {
        // A deleted item has no path afterwards and so drops out of the selection.
        if (auto target = updates.indexPathAfter(path))
            selected.insert(*target);
    }
    m_selected = std::move(selected);
    // Supplementary views are not carried over: they go to their pools, and the tile pass below
    // asks the data source for those in sight again.
    auto views = std::move(m_visibleSupplementary);
    m_visibleSupplementary.clear();
    for (auto& [key, view] : views)
        enqueueSupplementary(key.first, view);
    invalidateLayoutForDataChange();
}

}
