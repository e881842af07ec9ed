#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "welfare/GoodVoucherCellDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class ScrollView;
class TableView;
class View;
}

// The coupon centre "领券中心": the members' zone ("周周领", "月月领") and the featured zone
// ("限时抢券", "商城兑换") as two grouped tables side by side on a paged scroll under two tabs,
// with a banner row between the two lists of each. One "couponlist_v2" fills both; a tap on a
// voucher checks membership, the claim window and the status, and claims ("get_coupon"), opens
// the user's vouchers or says why not. A limited-time cell whose count-down ends has the lists
// loaded again.
class GoodVoucherVC : public BaseVC,
                      public UI::TableViewDataSource,
                      public UI::TableViewDelegate,
                      public GoodVoucherCellDelegate {
public:
    UI_OBJECT(GoodVoucherVC, BaseVC)

    // 0 (default) opens on the members' zone, 1 on the featured zone.
    std::int32_t showType { 0 };
    void setShowType(std::int32_t type) { showType = type; }

    void viewDidLoad() override;

    void timeEndUpdateList() override;
    void getCouponlist();
    void getCoupon(std::int32_t couponId);
    void to_voucher();
    void to_guide();
    // The kind of a section: "1", "bannerType", "3" (members' zone), "0", "bannerType", "2"
    // (featured zone), each present only with content; "" past them or for another table.
    std::string getDataType(std::int64_t section, const UI::TableView& table) const;
    void vipPopup();
    void closeVipTipPopup();
    void to_vipVC();
    void to_integralVC();
    void applicationDidBecomeActive();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::View> viewForHeaderInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::View> viewForFooterInSection(UI::TableView&, std::int64_t section) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;

    std::shared_ptr<UI::View> lineView;
    std::vector<Fnd::Json> m_couponVipData;
    std::vector<Fnd::Json> m_couponVipMonthData;
    std::vector<Fnd::Json> m_couponData;
    std::vector<Fnd::Json> m_couponMallData;
    Fnd::Json m_bannerListData { Fnd::Json::object() };
    std::int32_t m_page { 1 };
    std::shared_ptr<UI::TableView> m_vipTable;
    std::shared_ptr<UI::TableView> m_voucherTable;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::Button> m_voucherBtn;
    std::shared_ptr<UI::Button> m_guideBtn;
    std::shared_ptr<UI::View> m_vipTipView;

private:
    void initSubview();
    void selectZone(bool members);
    void applyList(const Fnd::Json& reply);
    void showTable(UI::TableView& table, bool hasRows);
    std::shared_ptr<UI::View> emptyFooter() const;
    // The list of a section kind ("1", "3", "0", "2"); null for the banner and unknown kinds.
    const std::vector<Fnd::Json>* listOf(const std::string& kind) const;
    void claimTapped(const std::string& kind, const Fnd::Json& voucher);
};
