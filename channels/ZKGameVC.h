#pragma once

#include "channels/ChannelPageVC.h"

#include <array>
#include <memory>

class CommendGameInsertADView;
class CommendGameTypeView_3;
class CommendGameTypeView_4;
class ZKGameVCDelegate;

// The discount page of the Home tab ("折扣游戏", game type 2), on the channel page frame: the
// "hot" order on every page; under the banner, ticker, trial strip and festival image the head
// view stacks six limited-discount modules, the new and hot modules and six inserted ads in a
// fixed interleave, then the list's title bar; the rows are discount games.
class ZKGameVC : public ChannelPageVC {
public:
    UI_OBJECT(ZKGameVC, ChannelPageVC)

    static constexpr std::size_t flashSlots = 6;
    static constexpr std::size_t adSlots = 6;

    void setZkDelegate(const std::shared_ptr<ZKGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<ZKGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { loadCurrentPage(); }

    int gameType() const override { return 2; }
    bool answersToMoreGame() const override { return false; }
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

    void initSubview() override;
    void setViewData(Fnd::Json data) override;
    void clearLists() override;
    std::shared_ptr<UI::TableViewCell> gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game) override;

    // Stays empty: no part of the page fills it.
    Games welfareAry;
    std::array<std::shared_ptr<GameManage1234Model>, flashSlots> m_flash_discount_model {};
    std::array<std::shared_ptr<CommendGameTypeView_3>, flashSlots> m_flash_discount_view {};
    std::array<std::shared_ptr<GameModel>, adSlots> m_insertScreenGameModel {};
    std::array<std::shared_ptr<CommendGameInsertADView>, adSlots> m_insertADView {};
    std::shared_ptr<CommendGameTypeView_4> m_newGameView;
    std::shared_ptr<CommendGameTypeView_4> m_hotGameView;
    // The white band behind the head view's content.
    std::shared_ptr<UI::View> m_bg02;

private:
    std::weak_ptr<ZKGameVCDelegate> m_delegate;
};
