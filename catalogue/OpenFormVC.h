#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameModel;

namespace UI {
class Button;
class ScrollView;
class TableView;
class View;
}

// The older server-open table, opened by no screen: the game type in a segmented control in
// the navigation bar, and the servers of today, tomorrow and before in three lists side by
// side in a pager, each with its own rows and page counter. A day's list is fetched when it is
// shown empty; a type switch empties all three and fetches today's.
//
// Replies: one of a type no longer current is dropped; one of the current type goes to the list
// of its request's day, whatever day is shown when it arrives. Per list, a first page drops the
// replies of the requests before it, one page is in flight at a time, and the counter is the
// last page that arrived, so a failed page is asked for again.
class OpenFormVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(OpenFormVC, BaseVC)

    enum Day { Today = 0, Tomorrow = 1, History = 2 };
    static Fnd::Str dayWord(Day day);

    void setGameType(int type) { gameType = type; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealloc() override;

    // The shown day's first page, replacing its rows; its later page, appended.
    void getServer1();
    void getServer();
    void to_bt();
    void to_mob();
    void to_h5();
    // The day tabs: 101 today, 102 tomorrow, any other history.
    void btnClick(UI::Button& button);
    // The no-network picture: asks again for the page that failed.
    void imgClick();

    std::vector<std::shared_ptr<GameModel>>& todayAry() { return dayRows[Today]; }
    std::vector<std::shared_ptr<GameModel>>& torrAry() { return dayRows[Tomorrow]; }
    std::vector<std::shared_ptr<GameModel>>& hisAry() { return dayRows[History]; }
    std::int32_t todayPage() const { return dayPages[Today]; }
    std::int32_t torrPage() const { return dayPages[Tomorrow]; }
    std::int32_t hisPage() const { return dayPages[History]; }
    const std::shared_ptr<UI::TableView>& todayTable() const { return dayTables[Today]; }
    const std::shared_ptr<UI::TableView>& torrTable() const { return dayTables[Tomorrow]; }
    const std::shared_ptr<UI::TableView>& hisTable() const { return dayTables[History]; }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 90; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewWillEndDragging(UI::ScrollView&, Gfx::Point velocity, Gfx::Point* targetContentOffset) override;

    int gameType { 0 };
    Fnd::Str dt { "today" };
    std::int32_t page { 1 };
    std::array<std::vector<std::shared_ptr<GameModel>>, 3> dayRows;
    std::array<std::int32_t, 3> dayPages { 1, 1, 1 };
    std::array<std::shared_ptr<UI::TableView>, 3> dayTables;
    std::array<std::shared_ptr<UI::Button>, 3> dayButtons; // todayBtn, torrBtn, hisBtn
    std::shared_ptr<UI::Button> btBtn;
    std::shared_ptr<UI::Button> mobBtn;
    std::shared_ptr<UI::Button> h5Btn;
    std::shared_ptr<UI::View> btnBg;
    std::shared_ptr<UI::View> orangeLine;
    std::shared_ptr<UI::View> titleView;
    std::shared_ptr<UI::ScrollView> mainScroll;

private:
    void initSubview();
    void switchType(int type);
    Day shownDay() const;
    std::optional<Day> dayOfTable(const UI::TableView& table) const;
    void sendPage(Day day, std::int32_t requested);
    void firstPageArrived(Day day, const Fnd::Json& reply);
    void laterPageArrived(Day day, const Fnd::Json& reply, std::int32_t requested);
    void laterPageFailed(Day day);

    // Bumped by every type switch; per day by every first-page request.
    std::uint64_t m_typeGeneration { 0 };
    std::array<std::uint64_t, 3> m_dayGenerations {};
    std::array<bool, 3> m_inFlight {};
    std::optional<Day> m_failedDay;
};
