#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class GoodsModel;
class TradeGoodsPager;
class TradeModifyPriceView;

namespace UI {
class Button;
class RefreshFooter;
class TableView;
class View;
}

// "账号记录": the user's trade records in four tabs (all, bought, on sale, sold), twelve a page,
// with the row actions of TradeRecordCell. The shared count-down ticker runs while the page
// lives; each record counts down from the reply that brought it. Row actions find their record
// by gid when the reply comes.
class TradeRecordVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeRecordVC, BaseVC)

    static constexpr std::int32_t pageCount = 12;
    // The tab buttons' tags, from 201, in the order of `scenes`.
    static constexpr std::int64_t firstTabTag = 201;
    static constexpr std::array<const char*, 4> scenes { "user_all", "user_buy", "user_selling", "user_sold" };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;
    void loginSuccess() override;

    // Page 1 of the current tab, dropping the replies before it.
    void refreshFirstPage();
    void loadNextPage();
    // The tab with this tag (201 to 204).
    void btnClick(std::int64_t tag);

    // The row actions, for the record with this gid.
    void rowButtonClick(std::int32_t gid, std::int64_t tag);
    void deleteGoods(std::int32_t gid);
    void cancelBuy(std::int32_t gid);
    void offShelfGoods(std::int32_t gid);
    void modifyPrice(std::int32_t gid);
    void to_buy(std::int32_t gid);
    void to_modifyGoodsInfo(std::int32_t gid);
    void to_description();
    // The trade web page, for the reason of a refused listing.
    void reasonClick();
    // A row's count-down ended: page 1 once for that record's expiry.
    void countDownToZero(std::int32_t gid, std::int64_t countDownEnd);

    std::int32_t page() const;
    const std::shared_ptr<UI::TableView>& recordTable() const { return m_recordTable; }
    const std::shared_ptr<UI::View>& lineView() const { return m_lineView; }
    const std::vector<std::shared_ptr<UI::Button>>& tabButtons() const { return m_tabButtons; }
    // The ticker's elapsed seconds at which the record's count-down ends.
    std::int64_t countDownEnd(const std::shared_ptr<GoodsModel>& goods) const;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<GoodsModel>> recordAry;
    std::shared_ptr<TradeModifyPriceView> priceView;

private:
    void initSubview();
    void applyPage(std::int32_t page, bool hasList, std::vector<std::shared_ptr<GoodsModel>>& goods);
    std::shared_ptr<GoodsModel> recordWithGid(std::int32_t gid) const;
    void reloadRecord(std::int32_t gid);
    void removeRecord(std::int32_t gid);
    // The delete and cancel dialog; `send` makes the request on confirmation.
    void confirmRemoval(std::int32_t gid, bool cancelOrder);

    std::shared_ptr<TradeGoodsPager> m_pager;
    std::shared_ptr<UI::View> m_btnView;
    std::vector<std::shared_ptr<UI::Button>> m_tabButtons;
    std::shared_ptr<UI::View> m_lineView;
    std::shared_ptr<UI::TableView> m_recordTable;
    std::shared_ptr<UI::RefreshFooter> m_refreshFooter;
    // Keyed by the record, kept alive: a record dropped from recordAry elsewhere never lends its
    // end to a new record at its address.
    std::unordered_map<std::shared_ptr<GoodsModel>, std::int64_t> m_countDownEnds;
    // Per gid, the count-down end that has already brought a reload.
    std::unordered_map<std::int32_t, std::int64_t> m_expiredReloads;
};
