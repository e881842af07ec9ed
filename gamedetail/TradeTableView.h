#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "screenparts/lists/TradeGoodsPager.h"

#include <cstdint>
#include <memory>
#include <vector>

class GoodsModel;
class TradeTableViewDelegate;

namespace UI {
class RefreshFooter;
class TableView;
}

// The trade tab of the per-type detail pages: the goods of one game on sale, twelve a page
// with load-more; "我是有底线的" under a short page, the empty picture on white when the first
// page has no list. It scrolls with its page as one surface (NestedScrollTab, "leaveTop").
class TradeTableView : public UI::View,
                       public NestedScrollTab,
                       public UI::TableViewDataSource,
                       public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeTableView, UI::View)

    static constexpr double rowHeight = 135;

    TradeTableView();
    ~TradeTableView() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<TradeTableViewDelegate> delegate;
    void setDelegate(const std::shared_ptr<TradeTableViewDelegate>& value) { delegate = value; }
    void setGameid(const Fnd::Str& gameid) { m_gameid = gameid; }
    const Fnd::Str& gameid() const { return m_gameid; }

    // Page 1 again; r_time stays that of the last list.
    void tableRefresh();
    void getGoodsList();
    void loadNextPage();

    const std::vector<std::shared_ptr<GoodsModel>>& goodsAry() const { return m_goodsAry; }
    const Fnd::Str& getTime() const { return m_pager->getTime; }
    std::int32_t page() const { return m_pager->page(); }
    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UI::View>& footView1() const { return m_footView1; }
    const std::shared_ptr<UI::View>& footView2() const { return m_footView2; }

    void scrollViewDidScroll(UI::ScrollView& list) override { nestedListDidScroll(list); }
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

protected:
    UI::ScrollView* nestedList() const override;

private:
    void applyPage(const TradeGoodsPager::Page& page);

    Fnd::Str m_gameid;
    std::vector<std::shared_ptr<GoodsModel>> m_goodsAry;
    std::shared_ptr<TradeGoodsPager> m_pager;
    std::shared_ptr<UI::TableView> m_tableView;
    std::shared_ptr<UI::RefreshFooter> m_footer;
    std::shared_ptr<UI::View> m_footView1;
    std::shared_ptr<UI::View> m_footView2;
};
