#pragma once

#include "api/transport/HTTP.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/lists/RemarkBubble.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class OrderModel;

namespace Gfx {
struct Rect;
}

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// The income and expense records of the logged-in user, in two tabs (income "收入", expense
// "支出"), twelve a page with pull-down refresh and load-more: the platform-coin ledger
// ("gold_record", goldOrPoint 0) or the points ledger ("community_integral_balance",
// goldOrPoint 1). A row with a note opens it in a tip bubble.
//
// Each request remembers what it asked for (ledger, tab, page); its reply is applied only
// while the page still stands there and no first-page request (refresh, tab, login) was sent
// after it, so rows of one tab never land in the other. Load-more waits while a request is in
// flight, and a failed page is asked for again by the next load-more.
class OrderVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(OrderVC, BaseVC)

    static constexpr std::int32_t pageCount = 12;

    // 0 coins, 1 points; set before the page is shown.
    void setGoldOrPoint(std::int32_t mode) { goldOrPoint = mode; }
    std::int32_t goldOrPoint { 0 };
    // The page the next request asks for, from 1.
    std::int32_t page { 1 };
    // The selected tab, sent as "type": 1 income, 2 expense.
    std::int32_t inOrOut { 1 };
    std::vector<std::shared_ptr<OrderModel>> orderAry;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getOrder();
    void getPointRecord();
    void to_in();
    void to_out();
    void refreshFirstPage();
    void loadNextPage();
    void addTipView(const UI::IndexPath& indexPath, const Gfx::Rect& rect);
    void maskClick();
    void loginSuccess() override;
    void loginFail() override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 50; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::shared_ptr<UI::TableView>& orderTable() const { return m_orderTable; }
    const std::shared_ptr<UI::Button>& inBtn() const { return m_inBtn; }
    const std::shared_ptr<UI::Button>& outBtn() const { return m_outBtn; }
    const std::shared_ptr<UI::View>& lineView() const { return m_lineView; }
    const std::shared_ptr<UI::View>& jbView() const { return m_jbView; }
    const std::shared_ptr<UI::View>& mask() const { return m_bubble.mask(); }
    const std::shared_ptr<UI::View>& tipView() const { return m_bubble.tipView(); }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_bubble.tipLabel(); }
    const std::shared_ptr<UI::ImageView>& tipArrow() const { return m_bubble.tipArrow(); }

private:
    // What a request asked for.
    struct Asked {
        std::uint64_t generation;
        std::int32_t mode;
        std::int32_t tab;
        std::int32_t page;
    };

    // The blocks of one request: its reply, an ended session, a failed transfer.
    struct ReplyBlocks {
        HTTP::Success success;
        HTTP::Login login;
        HTTP::Failure failure;
    };

    void initSubview();
    void requestByMode();
    ReplyBlocks replyBlocks();
    void selectTab(std::int32_t tab);
    Asked asked() const { return { m_generation, goldOrPoint, inOrOut, page }; }
    bool stillAsked(const Asked& request) const;
    void handleReply(const Fnd::Json& reply, const Asked& request);
    void handleFailure(const Asked& request);
    void appendRecords(const Fnd::Json& data);

    std::shared_ptr<UI::TableView> m_orderTable;
    std::shared_ptr<UI::Button> m_inBtn;
    std::shared_ptr<UI::Button> m_outBtn;
    std::shared_ptr<UI::View> m_lineView;
    std::shared_ptr<UI::View> m_jbView;
    RemarkBubble m_bubble;
    std::uint64_t m_generation { 0 };
    int m_inFlight { 0 };
};
