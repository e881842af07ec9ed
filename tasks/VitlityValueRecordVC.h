#pragma once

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
class TableView;
class View;
}

// The changes of the user's vitality value "活力值明细", twelve a page with pull-down refresh
// and load-more; a row with a note opens it in a bubble.
//
// One page request is in flight at a time; a failed page is asked for again by the next
// load-more, and a refresh drops the replies of the requests before it.
class VitlityValueRecordVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(VitlityValueRecordVC, BaseVC)

    static constexpr std::int32_t pageCount = 12;

    // The page the last request asked for, from 1.
    std::int32_t page { 1 };
    std::vector<std::shared_ptr<OrderModel>> orderAry;

    void viewDidLoad() override;

    void getRecord();
    void initSubview();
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
    const std::shared_ptr<UI::View>& mask() const { return m_bubble.mask(); }
    const std::shared_ptr<UI::View>& tipView() const { return m_bubble.tipView(); }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_bubble.tipLabel(); }
    const std::shared_ptr<UI::ImageView>& tipArrow() const { return m_bubble.tipArrow(); }

private:
    void handleReply(const Fnd::Json& reply, std::uint64_t generation, std::int32_t asked);
    void handleFailure(std::uint64_t generation, std::int32_t asked);
    const OrderModel* rowWithNote(const UI::IndexPath& indexPath) const;

    std::shared_ptr<UI::TableView> m_orderTable;
    RemarkBubble m_bubble;
    std::uint64_t m_generation { 0 };
    int m_inFlight { 0 };
};
