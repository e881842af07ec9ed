#pragma once

#include "platform/foundation/Json.h"
#include "rebate/RebateGameListVC.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <memory>
#include <vector>

class ApplyModel;

namespace UI {
class Button;
}

// The older rebate game list "自助申请" ("rebate_gamelist_v2", pages of 10): the user's own
// games (three until "展开") and the hot games, under the help, FAQ and records bar. Rows are
// `ApplyModel`s whose `cellType` says what they are; a game row opens the form. A refresh
// (pull-down, "applyRebateSuccess", "login", a login here) loads page 1 again.
class ApplyGameVC : public RebateGameListVC {
public:
    UI_OBJECT(ApplyGameVC, RebateGameListVC)

    static constexpr std::size_t foldedGames = 3;

    void viewDidLoad() override;
    // Page 1 again, dropping the replies of the requests before.
    void getGame() override;
    // The next page (none while a page is in flight).
    void loadMore();
    void setShowState();
    std::shared_ptr<UI::Button> createBtn(const Fnd::Str& title, const char* image);
    // Built on request only: the page itself never shows it.
    void addNoGameView();
    void applyRebateSuccess() { getGame(); }
    void login() { getGame(); }
    void loginSuccess() override { getGame(); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    bool m_showMove { false };
    std::int32_t m_pageCount { 10 };
    std::vector<std::shared_ptr<ApplyModel>> m_my_rebateArray;
    std::vector<std::shared_ptr<ApplyModel>> m_rebate_gamelistArray;
    std::vector<std::shared_ptr<ApplyModel>> gameAry;
    std::shared_ptr<UI::View> noGameView;

    std::int32_t page() const { return m_paging.page(); }

private:
    using Ticket = MyListPaging::Ticket;

    void initSubview();
    void send(const Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const Ticket& ticket);

    MyListPaging m_paging;
};
