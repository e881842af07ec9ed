#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/cards/CommendGameInsertADViewDelegate.h"
#include "screenparts/cards/CommendGameTypeView_4Delegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CommendGameTypeView_4;
class GameManage1234Model;
class GameModel;
class NavView;

namespace UI {
class ImageView;
class TableView;
class View;
}

// The limited-time discount page: under a top picture and a see-through bar, up to ten grid
// modules of "index_page_recommend_zk" with the inserted ads 2 to 8 after modules 1 to 7 (the
// ads the modules do not reach follow the last one). A table without rows scrolls the stack;
// pull-down asks again. Every "ok" reply rebuilds the stack: module views are reused in slot
// order, ads are made anew.
class ZKLimitTimeVC : public BaseVC,
                      public UI::TableViewDataSource,
                      public UI::TableViewDelegate,
                      public CommendGameTypeView_4Delegate,
                      public CommendGameInsertADViewDelegate {
public:
    UI_OBJECT(ZKLimitTimeVC, BaseVC)

    static constexpr std::size_t moduleSlots = 10;
    static constexpr std::size_t adSlots = 8;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void initSubview();
    void initBarManager();
    // Asks for `page` (always 1).
    void getAllData();
    // Lays the head view out from a reply's data.
    void setViewData(const Fnd::Json& data);

    // Module and ad answers; the page does not answer toMoreGame.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    void game_toActJump(const std::shared_ptr<GameModel>& record) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 0; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 0; }
    void scrollViewDidScroll(UI::ScrollView& scrollView) override;

    std::int32_t page { 1 };
    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::ImageView> topImg;
    std::shared_ptr<NavView> navView;
    double m_contentH { 0 };
    std::vector<std::shared_ptr<GameManage1234Model>> m_gameManage_1234_array;
    // Module slots 1 to 10 (index 0 to 9), made on first use.
    std::array<std::shared_ptr<CommendGameTypeView_4>, moduleSlots> game_manage_1 {};
    std::size_t game_manage_1_count { 0 };
    // Ad slots 1 to 8 (index 0 to 7). Slot 1 stays empty: its view is an empty one at s(217).
    std::array<std::shared_ptr<GameModel>, adSlots> m_insertScreenGameModel {};
    std::array<std::shared_ptr<UI::View>, adSlots> m_insertADView {};

private:
    void insertView_type_1(const std::shared_ptr<GameManage1234Model>& model);
    // Ad slot t + 2 for t from 0 to 6; any other t does nothing.
    void insertView_AD(std::int64_t t);
    void insertView_otherAD();
    void refresh();

    std::uint64_t m_generation { 0 };
};
