#pragma once

#include "platform/render/Color.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UpdateBatch.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace UI {

extern template class CellScrollView<TableViewCell>;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// A vertical list of sections of rows. Geometry comes from the data source and delegate at
// the layout pass after reloadData (every row's height is asked then); cells exist only for
// rows whose frames meet the visible rect, are asked for as rows scroll in and go back to the
// reuse pool (by identifier) as they leave. Plain tables keep the current section's header
// at the top while its rows scroll under it. A tap on a row selects it (didSelectRow).
class TableView : public CellScrollView<TableViewCell> {
public:
    UI_OBJECT_IDENTITY(TableView, ScrollView, "UITableView")

    static std::shared_ptr<TableView> make(const Gfx::Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    void initWithFrame(const Gfx::Rect& frame) override;
    virtual void initWithStyle(const Gfx::Rect& frame, TableViewStyle style);

    TableViewStyle style() const { return m_style; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return m_tableDelegate.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    void setEstimatedRowHeight(double height) { m_estimatedRowHeight = height; }
    void setSectionHeaderHeight(double height);
    void setEstimatedSectionHeaderHeight(double height) { m_estimatedSectionHeaderHeight = height; }
    void setEstimatedSectionFooterHeight(double height) { m_estimatedSectionFooterHeight = height; }

    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Gfx::Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Gfx::Color& color);
    void setSeparatorInset(const Gfx::EdgeInsets& inset);

    // Header and footer of the whole table; their heights are taken when they are set, so
    // setting the same view again after changing its height lays the table out again.
    std::shared_ptr<View> tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(const std::shared_ptr<View>& view);

    // Reuse: registration by class or by class name (through the class registry).
    template<class T>
    void registerCellClass(const std::string& identifier)
    {
        m_registrations[identifier] = [identifier] {
            return std::static_pointer_cast<TableViewCell>(TableViewCell::makeCell<T>(TableViewCellStyle::Default, identifier));
        };
    }
    // A pooled cell (after prepareForReuse) or a new one of the registered class; null when
    // neither exists.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // Never null: without registration a plain cell is made and the fault logged.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier, const IndexPath&);

    // Data changes.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
        TableViewRowAnimation animation = TableViewRowAnimation::None);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void beginUpdates();
    void endUpdates();
    // The changes made in `updates` take effect together; completion(true) runs on a later
    // loop turn, after the row animation (0.3 s on the clock when animated).
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion);

    // Questions (as laid out; a pending reloadData is applied first).
    std::int64_t numberOfSections();
    std::int64_t numberOfRowsInSection(std::int64_t section);
    Gfx::Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Gfx::Rect rectForHeaderInSection(std::int64_t section);
    std::optional<IndexPath> indexPathForRowAtPoint(Gfx::Point point);
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;

    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    std::optional<IndexPath> indexPathOfCellAt(Gfx::Point point) override { return indexPathForRowAtPoint(point); }
    TapReport tapReport() override;
    void selectTapped(const IndexPath& row, const TapReport& report) override;

private:
    struct SectionGeometry {
        double top { 0 };
        double headerHeight { 0 };
        double footerHeight { 0 };
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double bottom() const
        {
            return rowTops.empty() ? top + headerHeight + footerHeight : rowTops.back() + rowHeights.back() + footerHeight;
        }
        // The last row whose top is at or above y (rows lie one after the other), by binary
        // search; 0 when y is above the first row.
        size_t rowAtOrAbove(double y) const;
    };

    void applyPendingReload();
    void computeGeometry();
    void tile();
    void configureSeparator(TableViewCell& cell);
    void replaceEdgeView(std::shared_ptr<View>& slot, double& height, const std::shared_ptr<View>& view);
    std::shared_ptr<TableViewCell> makeCellFor(const IndexPath& indexPath);
    void applyUpdates(const IndexPathUpdates& updates);
    void placeTableHeaderAndFooter();
    // The section's geometry after a pending reload; null outside the table.
    const SectionGeometry* sectionAt(std::int64_t section);
    std::vector<std::int64_t> rowCounts() const;
    bool validIndexPath(const IndexPath& indexPath) const;
    void placeSectionViews(std::int64_t section, const Gfx::Rect& visible);

    TableViewStyle m_style { TableViewStyle::Plain };
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_tableDelegate;
    double m_rowHeight { 44 };
    double m_estimatedRowHeight { 0 };
    double m_sectionHeaderHeight { 0 };
    double m_sectionFooterHeight { 0 };
    double m_estimatedSectionHeaderHeight { 0 };
    double m_estimatedSectionFooterHeight { 0 };
    TableViewCellSeparatorStyle m_separatorStyle { TableViewCellSeparatorStyle::SingleLine };
    Gfx::Color m_separatorColor { Gfx::Color::rgb(0xC8C7CC) };
    Gfx::EdgeInsets m_separatorInset { 0, 15, 0, 0 };

    std::shared_ptr<View> m_tableHeaderView;
    std::shared_ptr<View> m_tableFooterView;
    double m_tableHeaderHeight { 0 };
    double m_tableFooterHeight { 0 };

    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> m_registrations;
    ReusePool<TableViewCell> m_reusePool;
    std::map<std::int64_t, std::shared_ptr<View>> m_headerViews;
    std::map<std::int64_t, std::shared_ptr<View>> m_footerViews;
    std::set<std::int64_t> m_askedHeaders;
    std::set<std::int64_t> m_askedFooters;

    std::vector<SectionGeometry> m_sections;
    bool m_needsReload { true };
    UpdateBatch m_batch;
    std::optional<IndexPath> m_selected;
};

}
