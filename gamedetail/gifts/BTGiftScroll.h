#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "gamedetail/gifts/GiftViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>

class BTGiftScrollDelegate;
class GameModel;
class GiftView;

// The gift tab of the game detail page: the game's gift list (GiftView) in a scroll view
// sized to it; the list's requests for login, the user's gifts and a gift's detail screen go
// to the delegate. It scrolls with its page as one surface (NestedScrollTab).
class BTGiftScroll : public UI::View, public NestedScrollTab, public UI::ScrollViewDelegate, public GiftViewDelegate {
public:
    UI_OBJECT(BTGiftScroll, UI::View)

    BTGiftScroll();
    ~BTGiftScroll() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<BTGiftScrollDelegate> delegate;
    void setDelegate(const std::shared_ptr<BTGiftScrollDelegate>& value) { delegate = value; }
    // The tab's own scroll view; the page sets its frame before `setGameModel`.
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    // Stores the game and builds the list, once.
    void setGameModel(const std::shared_ptr<GameModel>& game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    const std::shared_ptr<GiftView>& giftView() const { return m_giftView; }

    void scrollViewDidScroll(UI::ScrollView&) override;

    // The list's requests, passed on to the delegate.
    void giftView_toLogin() override;
    void giftView_toBindMobile() override;
    void giftView_toMyGift() override;
    void giftView_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    void giftView_showMore(double, const char*) override { }

protected:
    UI::ScrollView* nestedList() const override { return m_mainScroll.get(); }

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<GiftView> m_giftView;
};
