#pragma once

#include "platform/ui/CellScrollView.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/UpdateBatch.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Fnd {
class Timer;
}

namespace UI {

extern template class CellScrollView<CollectionViewCell>;

class CollectionViewLayout;
class CollectionViewLayoutAttributes;

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

// A scroll view whose items are placed by a layout object. At each layout pass a pending
// reloadData is applied (item counts are asked again), the layout is prepared when it was
// invalidated, the content size is taken from it, and the layout's
// layoutAttributesForElementsInRect(visible rect) decides which cells and supplementary views
// exist: only those whose frames meet the visible rect. They are asked for as they scroll
// in and go back to the reuse pool (by identifier, prepareForReuse when taken again) as they
// leave. At the end of a drag the layout's targetContentOffset(proposed, velocity) decides
// where the content comes to rest. A tap on an item (not a drag) selects it.
//
// With cellsAddedPerTurn set, a layout pass adds at most that many cells (in index path order)
// and the others in sight follow on the next turns of the loop, as many a turn; the passes in
// between add none. Cells whose first drawing costs much are then not all made in one turn.
class CollectionView : public CellScrollView<CollectionViewCell> {
public:
    UI_OBJECT_IDENTITY(CollectionView, ScrollView, "UICollectionView")

    static std::shared_ptr<CollectionView> make(const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    // Without a layout: a flow layout.
    void initWithFrame(const Gfx::Rect& frame) override;
    virtual void initWithFrame(const Gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    void dealloc() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return m_collectionDelegate.lock(); }
    // Also the scroll view's delegate; a new delegate invalidates the layout.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // 0 (the default): every cell in sight is added by the pass that finds it.
    void setCellsAddedPerTurn(int count);
    // True while cells in sight wait for a later turn.
    bool hasCellsToAdd() const { return m_addTimer != nullptr; }

    // Reuse: registration by class or by class name (through the class registry).
    template <class T> void registerCellClass(const std::string& identifier)
    {
        m_cellRegistrations[identifier] = [](const Gfx::Rect& frame) {
            return std::static_pointer_cast<CollectionReusableView>(View::makeView<T>(frame));
        };
    }
    void registerClassForCellWithReuseIdentifier(const std::string& className, const std::string& identifier);
    template <class T> void registerSupplementaryViewClass(const std::string& kind, const std::string& identifier)
    {
        m_supplementaryRegistrations[{ kind, identifier }] = [](const Gfx::Rect& frame) {
            return std::static_pointer_cast<CollectionReusableView>(View::makeView<T>(frame));
        };
    }
    // A pooled cell (after prepareForReuse) or a new one of the registered class, made with the
    // item's frame. Never null: without registration a plain cell is made and the fault logged.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& identifier, const IndexPath& indexPath);

    // Data changes. reloadData takes effect at the next layout pass; the others at once.
    void reloadData();
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    // The inserts and deletes made in `updates` take effect together (indexes of deletes
    // count before the changes, of inserts after); visible cells move with their items.
    // completion(true) runs after the update animation (0.3 s on the clock). Counts that do
    // not agree with the changes are logged and everything is reloaded.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion = {});

    // Questions (a pending reload is applied and the layout prepared first).
    std::int64_t numberOfSections();
    std::int64_t numberOfItemsInSection(std::int64_t section);
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
        const std::string& kind, const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(Gfx::Point point);
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
        const std::string& kind, const IndexPath& indexPath) const;

    void scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // Selects without asking the delegate (as the kit does for programmatic selection); the
    // previous item is deselected. nullopt deselects everything.
    void selectItemAtIndexPath(
        const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    void layoutSubviews() override;

protected:
    Gfx::Point targetContentOffsetForDragEnd(Gfx::Point proposed, Gfx::Point velocity) override;
    void contentOffsetDidChange() override;
    std::optional<IndexPath> indexPathOfCellAt(Gfx::Point point) override { return indexPathForItemAtPoint(point); }
    TapReport tapReport() override;
    void selectTapped(const IndexPath& item, const TapReport& report) override;

private:
    using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>(const Gfx::Rect&)>;
    using SupplementaryKey = std::pair<std::string, IndexPath>;

    void applyPendingReload();
    void fetchCounts();
    void checkBoundsChange();
    void prepareLayoutIfNeeded();
    void ensureLayout();
    void tile();
    void recycleAll();
    void enqueueSupplementary(const std::string& kind, const std::shared_ptr<CollectionReusableView>& view);
    std::shared_ptr<CollectionViewCell> makeCellFor(const IndexPath& indexPath);
    void applyAttributes(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes);
    bool validIndexPath(const IndexPath& indexPath) const;
    void beginUpdates();
    void endUpdates();
    void applyUpdates(const IndexPathUpdates& updates);
    void invalidateLayoutForDataChange();
    void scheduleAddingCells();

    std::shared_ptr<CollectionViewLayout> m_layout;
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_collectionDelegate;
    int m_cellsAddedPerTurn { 0 };
    std::shared_ptr<Fnd::Timer> m_addTimer;

    std::map<std::string, ViewFactory> m_cellRegistrations;
    std::map<std::pair<std::string, std::string>, ViewFactory> m_supplementaryRegistrations;
    ReusePool<CollectionViewCell> m_cellPool;
    // By kind.
    std::map<std::string, ReusePool<CollectionReusableView>> m_supplementaryPools;
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> m_visibleSupplementary;
    // Supplementary elements the data source gave no view for (not asked again until a reload).
    std::set<SupplementaryKey> m_missingSupplementary;

    std::vector<std::int64_t> m_itemCounts;
    std::set<IndexPath> m_selected;
    Gfx::Rect m_lastBounds;
    bool m_needsReload { true };
    bool m_tiling { false };
    UpdateBatch m_batch;
};

}
