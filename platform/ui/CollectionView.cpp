#include "platform/ui/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <tuple>

namespace UI {

namespace {

    constexpr double kCollectionUpdateDuration = 0.3;

    std::shared_ptr<CollectionReusableView> makeCollectionViewNamed(
        const std::string& className, const Gfx::Rect& frame)
    {
        auto made = std::dynamic_pointer_cast<CollectionReusableView>(ClassRegistry::shared().make(className, frame));
        if (!made) {
            Fnd::log("CollectionView: " + className + " is not a registered reusable view class");
            return nullptr;
        }
        made->setFrame(frame);
        return made;
    }

}

std::shared_ptr<CollectionView> CollectionView::make(
    const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    auto view = alloc<CollectionView>();
    view->initWithFrame(frame, std::move(layout));
    return view;
}

void CollectionView::initWithFrame(const Gfx::Rect& frame) { initWithFrame(frame, nullptr); }

void CollectionView::initWithFrame(const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    ScrollView::initWithFrame(frame);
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
    if (m_layout)
        m_layout->setCollectionView({});
    ScrollView::dealloc();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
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
    m_cellsAddedPerTurn = std::max(0, count);
    setNeedsLayout();
}

void CollectionView::scheduleAddingCells()
{
    if (m_addTimer)
        return;
    std::weak_ptr<CollectionView> weak = sharedAs<CollectionView>();
    m_addTimer = Fnd::Timer::make(0, false, [weak](Fnd::Timer&) {
        auto self = weak.lock();
        if (!self)
            return;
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
    bool changed = strong != m_collectionDelegate.lock();
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::static_pointer_cast<ScrollViewDelegate>(strong)));
    // The layout may ask the delegate for sizes.
    if (changed && m_layout)
        m_layout->invalidateLayout();
}

// --- Reuse

void CollectionView::registerClassForCellWithReuseIdentifier(
    const std::string& className, const std::string& identifier)
{
    m_cellRegistrations[identifier]
        = [className](const Gfx::Rect& frame) { return makeCollectionViewNamed(className, frame); };
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath)
{
    auto pool = m_cellPool.find(identifier);
    if (pool != m_cellPool.end() && !pool->second.empty()) {
        auto cell = pool->second.back();
        pool->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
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
    if (!cell)
        cell = CollectionViewCell::make(frame);
    cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath)
{
    auto pool = m_supplementaryPool.find({ kind, identifier });
    if (pool != m_supplementaryPool.end() && !pool->second.empty()) {
        auto view = pool->second.back();
        pool->second.pop_back();
        view->prepareForReuse();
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

void CollectionView::enqueueCell(const std::shared_ptr<CollectionViewCell>& cell)
{
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        m_cellPool[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::enqueueSupplementary(const std::string& kind, const std::shared_ptr<CollectionReusableView>& view)
{
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty())
        m_supplementaryPool[{ kind, view->reuseIdentifier() }].push_back(view);
}

void CollectionView::recycleAll()
{
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    for (auto& [path, cell] : cells)
        enqueueCell(cell);
    auto views = std::move(m_visibleSupplementary);
    m_visibleSupplementary.clear();
    for (auto& [key, view] : views)
        enqueueSupplementary(key.first, view);
}

// --- Layout passes

void CollectionView::reloadData()
{
    m_needsReload = true;
    setNeedsLayout();
}

void CollectionView::fetchCounts()
{
    m_itemCounts.clear();
    auto source = dataSource();
    if (!source)
        return;
    std::int64_t sections = std::max<std::int64_t>(0, source->numberOfSectionsInCollectionView(*this).value_or(1));
    for (std::int64_t section = 0; section < sections; ++section)
        m_itemCounts.push_back(std::max<std::int64_t>(0, source->numberOfItemsInSection(*this, section)));
}

void CollectionView::applyPendingReload()
{
    if (!m_needsReload)
        return;
    m_needsReload = false;
    recycleAll();
    m_missingSupplementary.clear();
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
    m_lastBounds = current;
    if (m_layout && m_layout->shouldInvalidateLayoutForBoundsChange(current))
        m_layout->invalidateLayout();
}

void CollectionView::prepareLayoutIfNeeded()
{
    if (m_layout && m_layout->prepareIfNeeded())
        setContentSize(m_layout->collectionViewContentSize());
}

void CollectionView::ensureLayout()
{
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
    auto keepAlive = m_layout;
    return m_layout->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

bool CollectionView::validIndexPath(const IndexPath& indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < static_cast<std::int64_t>(m_itemCounts.size())
        && indexPath.row >= 0 && indexPath.row < m_itemCounts[static_cast<size_t>(indexPath.section)];
}

void CollectionView::applyAttributes(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes)
{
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
    std::shared_ptr<CollectionViewCell> cell;
    if (auto source = dataSource())
        cell = source->cellForItemAtIndexPath(*this, indexPath);
    if (!cell) {
        Fnd::log("CollectionView: the data source gave no cell for an item; an empty cell stands in");
        cell = CollectionViewCell::make();
    }
    return cell;
}

void CollectionView::tile()
{
    if (!m_layout || m_tiling)
        return;
    m_tiling = true;
    auto keepAlive = shared_from_this();
    Gfx::Rect visible = bounds();
    std::map<IndexPath, std::shared_ptr<CollectionViewLayoutAttributes>> wantedCells;
    std::map<SupplementaryKey, std::shared_ptr<CollectionViewLayoutAttributes>> wantedViews;
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect(visible)) {
        if (!attributes || !attributes->frame().intersects(visible))
            continue;
        const IndexPath& path = attributes->indexPath();
        if (attributes->isCell()) {
            if (validIndexPath(path))
                wantedCells.emplace(path, attributes);
        } else if (path.section >= 0 && path.section < static_cast<std::int64_t>(m_itemCounts.size())) {
            wantedViews.emplace(SupplementaryKey { attributes->representedElementKind().utf8(), path }, attributes);
        }
    }

    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!wantedCells.count(it->first)) {
            auto cell = it->second;
            it = m_visibleCells.erase(it);
            enqueueCell(cell);
        } else {
            ++it;
        }
    }
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (!wantedViews.count(it->first)) {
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
        if (m_cellsAddedPerTurn > 0 && cellsAdded >= m_cellsAddedPerTurn) {
            cellsLeft = true;
            continue;
        }
        ++cellsAdded;
        auto cell = makeCellFor(path);
        // A data source that hands back a cell it already shows elsewhere moves it here.
        for (auto it = m_visibleCells.begin(); it != m_visibleCells.end(); ++it) {
            if (it->second == cell) {
                m_visibleCells.erase(it);
                break;
            }
        }
        applyAttributes(*cell, *attributes);
        cell->setSelected(m_selected.count(path) > 0);
        if (cell->superview().get() != this)
            addSubview(cell);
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
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect({ point.x - 0.5, point.y - 0.5, 1, 1 })) {
        if (!attributes || !attributes->isCell() || attributes->isHidden() || !attributes->frame().contains(point)
            || !validIndexPath(attributes->indexPath()))
            continue;
        if (!best || attributes->zIndex() >= best->zIndex())
            best = attributes;
    }
    if (!best)
        return std::nullopt;
    return best->indexPath();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const
{
    return m_visibleCells.cellAt(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    return m_visibleCells.indexPathOf(cell);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const
{
    return m_visibleCells.cells();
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
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        Fnd::log("CollectionView: scrollToItem with an item outside the collection view");
        return;
    }
    Gfx::Rect item = attributes->frame();
    Gfx::Size size = bounds().size;
    Gfx::EdgeInsets inset = adjustedContentInset();
    Gfx::Point offset = contentOffset();
    switch (position) {
    case CollectionViewScrollPosition::Top:
        offset.y = item.minY() - inset.top;
        break;
    case CollectionViewScrollPosition::CenteredVertically:
        offset.y = item.midY() - size.height / 2;
        break;
    case CollectionViewScrollPosition::Bottom:
        offset.y = item.maxY() - size.height + inset.bottom;
        break;
    case CollectionViewScrollPosition::Left:
        offset.x = item.minX() - inset.left;
        break;
    case CollectionViewScrollPosition::CenteredHorizontally:
        offset.x = item.midX() - size.width / 2;
        break;
    case CollectionViewScrollPosition::Right:
        offset.x = item.maxX() - size.width + inset.right;
        break;
    case CollectionViewScrollPosition::None:
        if (item.maxX() > offset.x + size.width - inset.right)
            offset.x = item.maxX() - size.width + inset.right;
        if (item.minX() < offset.x + inset.left)
            offset.x = item.minX() - inset.left;
        if (item.maxY() > offset.y + size.height - inset.bottom)
            offset.y = item.maxY() - size.height + inset.bottom;
        if (item.minY() < offset.y + inset.top)
            offset.y = item.minY() - inset.top;
        break;
    }
    Gfx::Point minimum = minimumContentOffset();
    Gfx::Point maximum = maximumContentOffset();
    offset = { std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) };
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
    for (auto& path : m_selected) {
        if (path == indexPath)
            continue;
        if (auto cell = cellForItemAtIndexPath(path))
            cell->setSelected(false);
    }
    m_selected.clear();
    if (!indexPath)
        return;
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
    m_selected.erase(indexPath);
}

void CollectionView::touchesBegan(const TouchSet& touches, Event*)
{
    m_touchedItem.reset();
    if (touches.empty())
        return;
    m_touchedItem = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (m_touchedItem) {
        if (auto cell = cellForItemAtIndexPath(*m_touchedItem))
            cell->setHighlighted(true);
    }
}

void CollectionView::touchesMoved(const TouchSet&, Event*) { }

void CollectionView::touchesEnded(const TouchSet& touches, Event*)
{
    auto touched = m_touchedItem;
    m_touchedItem.reset();
    if (!touched || touches.empty())
        return;
    if (auto cell = cellForItemAtIndexPath(*touched))
        cell->setHighlighted(false);
    if (indexPathForItemAtPoint(touches.front()->locationInView(this)) != touched)
        return;
    auto keepAlive = shared_from_this();
    auto delegate = collectionDelegate();
    auto previous = m_selected;
    for (auto& path : previous) {
        if (path == *touched)
            continue;
        deselectItemAtIndexPath(path, false);
        if (delegate)
            delegate->didDeselectItemAtIndexPath(*this, path);
    }
    selectItemAtIndexPath(touched, false, CollectionViewScrollPosition::None);
    if (delegate)
        delegate->didSelectItemAtIndexPath(*this, *touched);
}

void CollectionView::touchesCancelled(const TouchSet&, Event*)
{
    if (m_touchedItem) {
        if (auto cell = cellForItemAtIndexPath(*m_touchedItem))
            cell->setHighlighted(false);
    }
    m_touchedItem.reset();
}

// --- Updates

void CollectionView::invalidateLayoutForDataChange()
{
    m_missingSupplementary.clear();
    if (m_layout)
        m_layout->invalidateLayout();
    prepareLayoutIfNeeded();
    tile();
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    beginUpdates();
    m_pending.insertedItems.insert(m_pending.insertedItems.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    beginUpdates();
    m_pending.deletedItems.insert(m_pending.deletedItems.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void CollectionView::beginUpdates()
{
    if (m_updateDepth++ == 0) {
        applyPendingReload();
        m_pending = {};
    }
}

void CollectionView::endUpdates()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    PendingUpdates updates = std::move(m_pending);
    m_pending = {};
    applyUpdates(updates);
}

void CollectionView::performBatchUpdates(
    const std::function<void()>& updates, std::function<void(bool finished)> completion)
{
    auto keepAlive = shared_from_this();
    beginUpdates();
    if (updates)
        updates();
    endUpdates();
    if (completion)
        Fnd::RunLoop::main().dispatchAfter(
            kCollectionUpdateDuration, [completion = std::move(completion)] { completion(true); });
}

std::optional<IndexPath> CollectionView::mappedIndexPath(const IndexPath& old, const PendingUpdates& updates) const
{
    if (updates.deletedSections.count(old.section)
        || std::find(updates.deletedItems.begin(), updates.deletedItems.end(), old) != updates.deletedItems.end())
        return std::nullopt;
    std::int64_t section = old.section;
    for (auto deleted : updates.deletedSections) {
        if (deleted < old.section)
            --section;
    }
    for (auto inserted : updates.insertedSections) {
        if (inserted <= section)
            ++section;
    }
    std::int64_t item = old.row;
    for (auto& gone : updates.deletedItems) {
        if (gone.section == old.section && gone.row < old.row)
            --item;
    }
    std::vector<std::int64_t> inserts;
    for (auto& added : updates.insertedItems) {
        if (added.section == section)
            inserts.push_back(added.row);
    }
    std::sort(inserts.begin(), inserts.end());
    for (auto added : inserts) {
        if (added <= item)
            ++item;
    }
    return IndexPath { section, item };
}

void CollectionView::applyUpdates(const PendingUpdates& updates)
{
    std::vector<std::int64_t> oldCounts = m_itemCounts;
    fetchCounts();

    // The data source must agree with the changes; otherwise everything is asked again.
    bool consistent = true;
    std::vector<std::int64_t> expected(m_itemCounts.size(), -1);
    for (size_t s = 0; consistent && s < oldCounts.size(); ++s) {
        auto section = static_cast<std::int64_t>(s);
        if (updates.deletedSections.count(section))
            continue;
        auto target = mappedIndexPath(
            { section, 0 }, PendingUpdates { {}, {}, updates.insertedSections, updates.deletedSections });
        if (!target || target->section >= static_cast<std::int64_t>(m_itemCounts.size())) {
            consistent = false;
            break;
        }
        std::int64_t count = oldCounts[s];
        for (auto& path : updates.deletedItems) {
            if (path.section == section)
                --count;
        }
        for (auto& path : updates.insertedItems) {
            if (path.section == target->section)
                ++count;
        }
        expected[static_cast<size_t>(target->section)] = count;
    }
    std::int64_t sectionsExpected
        = static_cast<std::int64_t>(oldCounts.size()) + static_cast<std::int64_t>(updates.insertedSections.size());
    for (auto deleted : updates.deletedSections) {
        if (deleted >= 0 && deleted < static_cast<std::int64_t>(oldCounts.size()))
            --sectionsExpected;
    }
    if (sectionsExpected != static_cast<std::int64_t>(m_itemCounts.size()))
        consistent = false;
    for (size_t s = 0; consistent && s < m_itemCounts.size(); ++s) {
        if (expected[s] >= 0 && expected[s] != m_itemCounts[s])
            consistent = false;
    }
    if (!consistent) {
        Fnd::log("CollectionView: the item counts after an update do not match the changes; reloading");
        m_needsReload = true;
        applyPendingReload();
        prepareLayoutIfNeeded();
        tile();
        return;
    }

    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> moved;
    for (auto& [path, cell] : m_visibleCells) {
        if (auto target = mappedIndexPath(path, updates))
            moved[*target] = cell;
        else
            enqueueCell(cell);
    }
    m_visibleCells = std::move(moved);
    std::set<IndexPath> selected;
    for (auto& path : m_selected) {
        if (auto target = mappedIndexPath(path, updates))
            selected.insert(*target);
    }
    m_selected = std::move(selected);
    auto views = std::move(m_visibleSupplementary);
    m_visibleSupplementary.clear();
    for (auto& [key, view] : views)
        enqueueSupplementary(key.first, view);
    invalidateLayoutForDataChange();
}

}
