#pragma once

#include "catalogue/ReserveMyGameVCDelegate.h"
#include "catalogue/ReservePageVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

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

// "新游预约": two lists side by side in a pager under two tabs: the coming games on a timeline
// by launch date ("reserve_gamelist_v2" user_reserve "0", rows `ReserveGameCell`) and the first
// releases by day ("gamelist_first", "今日首发" and "昨日首发" by the client's date, rows of the
// channel lists). Reserving toggles on the server: a cancellation asks first, a reservation
// shows the success card (with the voucher it grants). "我的预约" (reservation tab only) opens
// the user's reservations, which report their changes back (`cancelReserve`). Both lists ask
// for page 1; a later request drops the replies of those before it.
class ReserveGameVC : public ReservePageVC,
                      public UI::TableViewDataSource,
                      public UI::TableViewDelegate,
                      public ReserveMyGameVCDelegate {
public:
    UI_OBJECT(ReserveGameVC, ReservePageVC)

    // "new" opens the first-release tab on every appearance; anything else leaves the tab.
    Fnd::Str showType;
    void setShowType(const Fnd::Str& type) { showType = type; }
    std::int32_t page { 1 };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    // Flips "status" "0" ↔ "1" of the reservation rows of that game and reloads the list.
    void cancelReserve(const Fnd::Str& gameid) override;
    void addSuccessTipView(const Fnd::Json& row, const Fnd::Str& couponName);
    void closeSuccessTipView();
    void changeReserve();
    void changeNew();
    void toMyReserve();
    void getNewGameList();
    void getFirstGameList();

    // Today's and yesterday's "yyyy-MM-dd" by the client's clock and time zone.
    static std::string dayText(int daysBack);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t) override;
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::View> viewForHeaderInSection(UI::TableView&, std::int64_t section) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;

    std::vector<std::string> m_timeArray;
    std::vector<std::vector<Fnd::Json>> m_gameArray;
    std::vector<std::string> m_firstTitleArray;
    std::vector<std::vector<Fnd::Json>> m_firstGameArray;
    double m_rowHeight { 0 };
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::TableView> m_newGameTableView;
    std::shared_ptr<UI::Button> m_btn_1;
    std::shared_ptr<UI::Button> m_btn_2;
    std::shared_ptr<UI::View> m_btnLineView;
    std::shared_ptr<UI::Button> myReserveBtn;
    std::shared_ptr<UI::View> m_SuccessTipView;
    // The first-release list's own empty-list picture (one view cannot be both tables' footer).
    std::shared_ptr<UI::View> m_firstFootView;

protected:
    void reserveSucceeded(const std::string& gameid, const Fnd::Json& data, const Fnd::Json* row) override;

private:
    void initSubview();
    void showTab(bool reserve);
    bool isReserveTable(const UI::TableView& table) const;
    const Fnd::Json* rowAt(const UI::TableView& table, const UI::IndexPath& indexPath) const;
    void applyReserveList(const Fnd::Json& reply);
    void applyFirstList(const Fnd::Json& reply);

    std::uint64_t m_reserveGeneration { 0 };
    std::uint64_t m_firstGeneration { 0 };
};
