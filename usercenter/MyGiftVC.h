#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GiftModel;

namespace UI {
class Label;
class TableView;
}

// "我的礼包": the gift codes the user claimed ("user_card"), with pull-down and load-more, the
// tip "保留近期30日内的礼包领取记录哦~" under the last row and the empty picture at y 150
// while the list is empty. A first page that is not a list hides the table. Rows open the
// game's detail page. The second tab of MyInfoCenterVC.
class MyGiftVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(MyGiftVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    // Asks for page `page` and merges the reply.
    void getAllGift();
    void refreshFirstPage();
    void loadNextPage();
    // Removes the subview tagged 1001 and asks for the current page again.
    void imgClick();

    const std::shared_ptr<UI::TableView>& giftTable() const { return m_giftTable; }
    const std::shared_ptr<UI::Label>& tipLab() const { return m_tipLab; }
    std::int32_t page() const { return m_paging.page(); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<GiftModel>> giftAry;

private:
    void send(const MyListPaging::Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket);
    void showEmptyPicture();

    MyListPaging m_paging;
    std::shared_ptr<UI::TableView> m_giftTable;
    std::shared_ptr<UI::Label> m_tipLab;
};
