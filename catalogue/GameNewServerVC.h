#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameModel;
class GameNewServerVCDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class View;
}

// The new servers of one game type ("BT手游", "折扣游戏", "H5手游", by the home page codes) on one
// day ("今日开服", "明日开服", "历史开服" from the drop-down), ten-ish a page from "serverlist".
// Pushed from the BT page (tableH > 0: the list runs to the screen's bottom) or the third page
// of the Discover tab (above the tab bar). Rows open the game's detail page.
//
// Paging: a reply is applied only while its request is current: a type or day switch and a
// pull ask for the first page and drop the replies of the requests before them; a load-more
// sends nothing while a page of the list is in flight. The counter `page` is the last page that
// arrived, so a failed page is asked for again (the no-network picture's tap, the next pull-up).
class GameNewServerVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameNewServerVC, BaseVC)

    // The day states "1" today, "2" tomorrow, "3" history.
    static std::string dayWord(const std::string& state);
    static std::string dayText(const std::string& state);

    void setTableH(float height) { tableH = height; }
    void setGameNewServerDelegate(std::weak_ptr<GameNewServerVCDelegate> delegate) { gameNewServerDelegate = std::move(delegate); }

    void viewDidLoad() override;
    void dealloc() override;

    // The first page: the list replaced by the reply.
    void getServer1();
    // The page after the last one that arrived, appended.
    void getServer();
    void to_bt();
    void to_mob();
    void to_h5();
    // The day selector (101), the panel's buttons (102, 103) and the panel's holder (100).
    void btnClick(UI::Button& button);
    // The no-network picture: asks again for the page that failed.
    void imgClick();
    void updateUI() { }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    float tableH { 0 };
    std::weak_ptr<GameNewServerVCDelegate> gameNewServerDelegate;

    int gameType { 1 };
    Fnd::Str dt { "today" };
    std::int32_t page { 1 };
    std::array<std::string, 3> btnStateArray { "1", "2", "3" };
    std::vector<std::shared_ptr<GameModel>> gameAry;

    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::Button> btBtn;
    std::shared_ptr<UI::Button> mobBtn;
    std::shared_ptr<UI::Button> h5Btn;
    std::shared_ptr<UI::Button> serverBtn1;
    std::shared_ptr<UI::Label> curServerlistName;
    std::shared_ptr<UI::ImageView> curServerStateImage;
    std::shared_ptr<UI::Button> m_choseServerStateBtn;
    std::shared_ptr<UI::ImageView> curServerStateChoseImage;
    std::shared_ptr<UI::Button> serverlistBtn_1;
    std::shared_ptr<UI::Button> serverlistBtn_2;
    std::shared_ptr<UI::ImageView> noneSeverImg;
    std::shared_ptr<UI::View> tipView;

private:
    void initSubview();
    void initUI();
    void styleTypeButtons();
    void switchType(int type);
    void chooseDay(std::string state);
    void sendPage(std::int32_t requested);
    void firstPageArrived(const Fnd::Json& reply);
    void laterPageArrived(const Fnd::Json& reply, std::int32_t requested);
    void laterPageFailed();

    std::uint64_t m_generation { 0 };
    bool m_inFlight { false };
};
