#pragma once

#include "api/transport/HTTP.h"
#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "welfare/MobUseActionViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CardModel;

namespace UI {
class Button;
class TextField;
class View;
}

// The logged-in user's vouchers in three tabs, unused ("未使用"), used ("已使用") and expired
// ("已过期"), twelve a page ("coupon_record") with pull-down refresh and load-more, each drawn
// as a ticket; a tap opens the voucher's use sheet on the navigation controller's view, whose
// "游戏详情" opens the voucher's game. The code-exchange panel ("coupon_code_activate") is
// built by exchageCard, which no control of the page calls.
//
// Paging: a tab tap or a pull-down drops the replies of the requests before it; load-more
// waits while a page is in flight; a failed or refused page is asked for again by the next
// load-more.
class MyCouponVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate, public MobUseActionViewDelegate {
public:
    UI_OBJECT(MyCouponVC, BaseVC)

    static constexpr std::int32_t pageCount = 12;

    std::vector<std::shared_ptr<CardModel>> couponAry;
    // The page the next request asks for, from 1.
    std::int32_t page { 1 };
    // 1 unused, 2 used, 3 expired.
    std::int32_t showType { 1 };
    std::string list_type { "unused" };

    void viewDidLoad() override;

    void getCoupon();
    // The tab buttons' action (tags 101, 102, 103).
    void btnClick(const std::shared_ptr<UI::Button>& button);
    void refreshFirstPage();
    void loadNextPage();
    void exchageCard();
    void containExchage();
    void to_useAction(const std::shared_ptr<CardModel>& card);
    void to_game(const std::shared_ptr<CardModel>& card) override;
    void loginSuccess() override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 100; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::shared_ptr<UI::TableView>& couponTable() const { return m_couponTable; }
    const std::shared_ptr<UI::Button>& unusedBtn() const { return m_unusedBtn; }
    const std::shared_ptr<UI::Button>& usedBtn() const { return m_usedBtn; }
    const std::shared_ptr<UI::Button>& expiryBtn() const { return m_expiryBtn; }
    // Null until exchageCard builds the panel.
    const std::shared_ptr<UI::View>& exchangeView() const { return m_exchangeView; }
    const std::shared_ptr<UI::TextField>& codeText() const { return m_codeText; }

private:
    struct Asked {
        std::uint64_t generation;
        std::int32_t page;
    };

    void initSubview();
    std::shared_ptr<UI::Button> createBtn(const std::string& title, std::int64_t tag);
    void addExchangeView();
    void styleTab(UI::Button& button, bool selected);
    void firstPage();
    bool stillAsked(const Asked& request) const { return request.generation == m_generation && request.page == page; }
    void handleReply(const Fnd::Json& reply, const Asked& request);
    void handleFailure(const Asked& request, bool transport);
    void showNoneImg(bool shown);

    std::shared_ptr<UI::TableView> m_couponTable;
    std::shared_ptr<UI::Button> m_unusedBtn;
    std::shared_ptr<UI::Button> m_usedBtn;
    std::shared_ptr<UI::Button> m_expiryBtn;
    std::shared_ptr<UI::View> m_exchangeView;
    std::shared_ptr<UI::TextField> m_codeText;
    double m_btnW { 0 };
    std::uint64_t m_generation { 0 };
    int m_inFlight { 0 };
};
