#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class BTGameVCDelegate;
class CommendGameTypeView_4;

namespace Gfx {
class Image;
}

// The BT page of the Home tab ("福利好游", game type 1) on the channel page frame. Its head view
// stacks the banner, the ticker, the trial strip, a row of five buttons, the new-games module,
// the sideways banner-menu strip, the hot-games module, the video strip, the festival image and
// the list's title bar; the rows are the hot games from the eleventh on, then those of each
// later page ("hot" order).
class BTGameVC : public ChannelPageVC {
public:
    UI_OBJECT(BTGameVC, ChannelPageVC)

    void setBtDelegate(const std::shared_ptr<BTGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<BTGameVCDelegate> delegate() const { return m_delegate.lock(); }

    // The first page: page 1 and order "".
    void getAllData() { loadFirstPage(); }
    // The next page, order "hot".
    void getAllDataAdd() { loadNextPage(); }

    int gameType() const override { return 1; }
    bool toastsRefusedPage() const override { return false; }
    Fnd::Str firstPageOrder() const override { return Fnd::Str(""); }
    Fnd::Str videoHomeIndex() const override { return Fnd::Str("bt"); }
    void initSubview() override;
    // Stores the signed flag, then queues the mapping on the main queue.
    void setViewData(Fnd::Json data) override;
    std::shared_ptr<UI::TableViewCell> gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game) override;
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

    // The five buttons.
    void to_reserve();
    void toNewServerList();
    void to_reserve0();
    void toValueMeals();
    void toNewHelpMoreGame();

    // Both tables: the banner-menu strip when it asks, the list otherwise.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::View> m_btBtnView;
    std::shared_ptr<UI::Button> m_btn1, m_btn2, m_btn3, m_btn4, m_btn5;
    std::shared_ptr<UI::TableView> m_btImgTable;
    // The banner-menu items (dictionaries with "pic", "page_type", "param").
    Fnd::Json m_btImgArray { Fnd::Json::array() };
    std::shared_ptr<CommendGameTypeView_4> m_newGameView;
    std::shared_ptr<CommendGameTypeView_4> m_hotGameView;

private:
    void mapViewData(Fnd::Json data);
    std::shared_ptr<UI::Button> makeMenuButton(int index, std::shared_ptr<const Gfx::Image> icon, const char* title, void (BTGameVC::*action)());
    // A module of these games at `edge`: made once, then refilled; hidden without games.
    double layoutModule(std::shared_ptr<CommendGameTypeView_4>& module, const Games& games, const char* title, double edge);

    std::weak_ptr<BTGameVCDelegate> m_delegate;
};
