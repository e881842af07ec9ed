#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "gamedetail/gifts/GiftViewDelegate.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "gamedetail/tabs/RecoGameViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <vector>

class ActModel;
class GameInfoView;
class GameModel;
class GameServerView;
class GameWelfareScrollDelegate;
class GiftView;
class RecoGameView;

// The welfare tab of the per-type detail pages: one scroll view stacking the offer rows
// (discount, trial play, vouchers, activities), the introduction, the open servers, the gift
// packs and the recommended games. It sends no request of its own: every tap goes to the
// delegate. It scrolls with its page as one surface (NestedScrollTab).
class GameWelfareScroll : public UI::View,
                          public NestedScrollTab,
                          public UI::ScrollViewDelegate,
                          public GameInfoViewDelegate,
                          public GiftViewDelegate,
                          public RecoGameViewDelegate {
public:
    UI_OBJECT(GameWelfareScroll, UI::View)

    GameWelfareScroll();
    ~GameWelfareScroll() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<GameWelfareScrollDelegate> delegate;
    void setDelegate(const std::shared_ptr<GameWelfareScrollDelegate>& value) { delegate = value; }
    // The tab's own scroll view; a tab made with a zero frame gets both frames from its page.
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    // Stores the game and builds every row and section, replacing earlier ones.
    void setGameModel(const std::shared_ptr<GameModel>& game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }

    // The offer rows' container and the sections; null before the game is set.
    const std::shared_ptr<UI::View>& couponView() const { return m_couponView; }
    const std::shared_ptr<GameInfoView>& infoView() const { return m_infoView; }
    const std::shared_ptr<GameServerView>& serverView() const { return m_serverView; }
    const std::shared_ptr<GiftView>& giftView() const { return m_giftView; }
    const std::shared_ptr<RecoGameView>& recoView() const { return m_recoView; }
    // One per activity row, in row order.
    const std::vector<std::shared_ptr<ActModel>>& actAry() const { return m_actAry; }
    // The content height of the scroll view.
    double mainScrollH() const { return m_mainScrollH; }

    void scrollViewDidScroll(UI::ScrollView&) override;
    // A section grew by `delta`: the sections below it follow.
    void gameInfoView_showMore(double delta, const char* name) override;
    void gameServerView_showMore(double delta, const char* name);
    void giftView_showMore(double delta, const char* name) override;
    void gameInfoView_openViedo(const std::shared_ptr<GameModel>& game) override;
    void giftView_toLogin() override;
    void giftView_toBindMobile() override;
    void giftView_toMyGift() override;
    void giftView_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    void recoGameView_to_gameDetial(const std::shared_ptr<GameModel>& game) override;

protected:
    UI::ScrollView* nestedList() const override { return m_mainScroll.get(); }

private:
    void buildRows();
    // The four sections below the offer rows, from `top`.
    void buildSections(double top);
    // Grows `section` by `delta` and puts every section below it after its predecessor.
    void growSection(UI::View& section, double delta);
    // The offer rows' container and the four sections, top to bottom (null before the build).
    std::array<UI::View*, 5> sections() const;

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::View> m_couponView;
    std::shared_ptr<GameInfoView> m_infoView;
    std::shared_ptr<GameServerView> m_serverView;
    std::shared_ptr<GiftView> m_giftView;
    std::shared_ptr<RecoGameView> m_recoView;
    std::vector<std::shared_ptr<ActModel>> m_actAry;
    double m_mainScrollH { 0 };
};
