#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "gamedetail/tabs/RecoGameViewDelegate.h"
#include "gamedetail/tabs/WelfareViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "gamedetail/RebateViewDelegate.h"

#include <memory>

class BTWelfareScrollDelegate;
class GameInfoView;
class GameModel;
class GameServerView;
class RebateView;
class RecoGameView;
class WelfareView;

namespace UI {
class Button;
}

// An earlier welfare tab of the game detail page: white cards 5 points apart — a trial-play
// banner, the introduction, the welfare and rebate cards of BT games, the open-server timeline
// and the recommended games. It scrolls with its page as one surface (NestedScrollTab).
class BTWelfareScroll : public UI::View,
                        public NestedScrollTab,
                        public UI::ScrollViewDelegate,
                        public GameInfoViewDelegate,
                        public WelfareViewDelegate,
                        public RebateViewDelegate,
                        public RecoGameViewDelegate {
public:
    UI_OBJECT(BTWelfareScroll, UI::View)

    BTWelfareScroll();
    ~BTWelfareScroll() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<BTWelfareScrollDelegate> delegate;
    void setDelegate(const std::shared_ptr<BTWelfareScrollDelegate>& value) { delegate = value; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    // Stores the game and builds the cards, replacing earlier ones.
    void setGameModel(const std::shared_ptr<GameModel>& game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }

    // The cards; null when not made (the banner without a trial, welfare and rebate for games
    // that are not BT games).
    const std::shared_ptr<UI::View>& trialView() const { return m_trialView; }
    const std::shared_ptr<GameInfoView>& infoView() const { return m_infoView; }
    const std::shared_ptr<WelfareView>& welfareView() const { return m_welfareView; }
    const std::shared_ptr<RebateView>& rebateView() const { return m_rebateView; }
    const std::shared_ptr<GameServerView>& serverView() const { return m_serverView; }
    const std::shared_ptr<RecoGameView>& recoView() const { return m_recoView; }
    // The trial banner's button.
    void trialTap();

    void scrollViewDidScroll(UI::ScrollView&) override;
    // A card grew by `delta`: every card below it follows.
    void gameInfoView_showMore(double delta, const char* name) override;
    void showMoreWelfare(double delta, const char* name) override;
    void showMoreRebate(double delta, const char* name) override;
    void rebateView_toApply() override;
    void recoGameView_to_gameDetial(const std::shared_ptr<GameModel>& game) override;

protected:
    UI::ScrollView* nestedList() const override { return m_mainScroll.get(); }

private:
    void buildTrial();
    // Grows `card` by `delta`, puts every card after it 5 below its predecessor and sets the
    // content height to the bottom of the last.
    void grow(UI::View& card, double delta);

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::View> m_trialView;
    std::shared_ptr<GameInfoView> m_infoView;
    std::shared_ptr<WelfareView> m_welfareView;
    std::shared_ptr<RebateView> m_rebateView;
    std::shared_ptr<GameServerView> m_serverView;
    std::shared_ptr<RecoGameView> m_recoView;
};
