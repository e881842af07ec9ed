#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/TradeCollectionViewCellDelegate.h"
#include "screenparts/lists/TradeGoodsPager.h"

#include <cstdint>
#include <memory>
#include <vector>

class GoodsModel;

namespace UI {
class Button;
class CollectionView;
class ImageView;
class Label;
class RefreshFooter;
class TableView;
class View;
}

// The account-trade market "角色转移": four function buttons, the real-name notice, the hot
// picks (filled by the first successful first page), a filter bar (game search, listing type,
// price order) that pins under the navigation bar past an offset of 310, and the paged goods
// list ("trade_goods_list_v2", later pages with the first page's "msg" as r_time). Loading it
// fetches the trade payment settings for the purchase page. Swiping back is off while shown.
class TradeVC : public BaseVC,
                public UI::TableViewDataSource,
                public UI::TableViewDelegate,
                public UI::CollectionViewDataSource,
                public UI::CollectionViewDelegateFlowLayout,
                public TradeCollectionViewCellDelegate {
public:
    UI_OBJECT(TradeVC, BaseVC)

    // The offset past which the filter bar pins.
    static constexpr double pinOffset = 310;

    TradeVC();
    ~TradeVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Asks for page 1 with r_time "0", keeping the filters.
    void reloadFirstPage();
    void loadNextPage();

    // The function buttons: 0 transfer notice, 1 sell, 2 records, 3 customer service.
    void runFunction(int index);
    void to_tradeDescription();
    void to_sellAccount();
    void to_tradeRecord();
    void to_service();
    void to_tradeMore();
    void to_tradeState();
    void to_search();
    // The filter bar.
    void clearGame();
    void chooseGame(const Fnd::Str& name, const Fnd::Str& gameid);
    void chooseGameFromDetail(const Fnd::Str& name, const Fnd::Str& gameid);
    void priceClick();
    void openTypeMenu();
    void chooseType(const Fnd::Str& type);
    void closeTypeMenu();

    void game_toTradeDetailVC(const std::shared_ptr<GoodsModel>& goods) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    std::optional<bool> gestureRecognizerShouldBegin(UI::GestureRecognizer&) override;

    std::shared_ptr<UI::TableView> tradeTable;
    std::vector<std::shared_ptr<GoodsModel>> goodsAry;
    std::vector<std::shared_ptr<GoodsModel>> recommend_list;
    Fnd::Str chosedGameid;
    Fnd::Str tradeType { "normal" };
    Fnd::Str orderBy;
    bool isCanBack { true };
    // The r_time of the next list request and the page asked for last.
    const Fnd::Str& getTime() const;
    std::int32_t page() const;

    std::shared_ptr<UI::Button> newestBtn;
    std::shared_ptr<UI::Label> newestLab;
    std::shared_ptr<UI::Label> screenLab;
    std::shared_ptr<UI::Button> screenCloseBtn;
    std::shared_ptr<UI::ImageView> screenImg;
    std::shared_ptr<UI::Button> priceBtn;
    std::shared_ptr<UI::ImageView> priceImg;
    std::shared_ptr<UI::View> upView;
    std::shared_ptr<UI::View> hotView;
    std::shared_ptr<UI::CollectionView> m_tradeCollectView;
    std::shared_ptr<UI::View> screenView;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::View> tradeTypeView;

private:
    void buildHeader();
    void buildFunctionButtons();
    void buildHotView();
    void buildScreenView();
    void buildPinnedBar();
    void loadPaySettings();
    void applyPage(const TradeGoodsPager::Page& page);
    void resetFilterBar();
    void openDetail(const std::shared_ptr<GoodsModel>& goods);
    void pushHidingBar(const std::shared_ptr<UI::ViewController>& screen);

    std::shared_ptr<TradeGoodsPager> m_pager;
    std::shared_ptr<UI::RefreshFooter> m_footer;
};
