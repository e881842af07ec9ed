/*
 * Declares a table screen that is its own data source and delegate, with the rows in goodsAry and
 * the paging position in the pager. Page requests go out through the public load methods and
 * results return through applyPage.
 */
#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/TradeGoodsPager.h"

#include <memory>
#include <vector>

class GoodsModel;

namespace UI {
class RefreshFooter;
class TableView;
}

// "成交动态": the recent deals (scene "trends"), paged with pull-down and load-more; rows open
// the detail page.
class TradeStateVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeStateVC, BaseVC)

    void viewDidLoad() override;
    // Asks for page 1, as refreshFirstPage does; viewDidLoad uses it for the opening load.
    void getGoodsList();
    void refreshFirstPage();
    void loadNextPage();

    // Reads through m_pager, which viewDidLoad creates, so this and page() may be called only
    // after the view has loaded.
    const Fnd::Str& getTime() const { return m_pager->getTime; }
    std::int32_t page() const { return m_pager->page(); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> tradeTable;
    std::vector<std::shared_ptr<GoodsModel>> goodsAry;

private:
    void applyPage(const TradeGoodsPager::Page& page);

    std::shared_ptr<TradeGoodsPager> m_pager;
    // Kept as a member because applyPage shows and hides it after each page.
    std::shared_ptr<UI::RefreshFooter> m_footer;
};
