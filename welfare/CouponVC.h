#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class CardModel;

namespace UI {
class Button;
class TableView;
}

// The vouchers of one game ("coupon_list"), each with its claim button; a claim ("get_coupon")
// reloads the list and posts "ShowGetCouponSuccessView" {"state": "0"} for the home tab's
// pop-up. "我的礼券" in the bar opens my vouchers. The game detail page opens it.
class CouponVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(CouponVC, BaseVC)

    void setGameid(const Fnd::Str& value) { gameid = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getVouchers();
    void to_myVouchers();
    // Not reached: the login screens opened here are given no delegate.
    void loginSuccess() { getVouchers(); }
    // Claims the voucher ("get_coupon"), or opens the login when nobody is logged in.
    void getVoucher(const std::shared_ptr<CardModel>& card);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::vector<std::shared_ptr<CardModel>>& cards() const { return cardAry; }
    const std::shared_ptr<UI::TableView>& cardTable() const { return m_cardTable; }
    const std::shared_ptr<UI::Button>& myVouchersButton() const { return m_myVouchersButton; }

    Fnd::Str gameid;

private:
    // A refusal: "no_idcard" opens the real-name page, any other message is shown.
    static void refused(const Fnd::Json& reply);

    std::vector<std::shared_ptr<CardModel>> cardAry;
    std::shared_ptr<UI::TableView> m_cardTable;
    std::shared_ptr<UI::Button> m_myVouchersButton;
};
