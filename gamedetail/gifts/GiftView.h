#pragma once

#include "gamedetail/gifts/GetSuccessViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class GiftModel;
class GiftViewDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The gift list of a game: ordinary and recharge gifts (card type 2) switched by two pill
// buttons, 80 points a row, each with its name, stock, contents and one action button, and a
// link to the user's own gifts. Built once from the game record's "cardlist": a claim changes
// nothing on the list. Claims ("getcard") and draws ("randcard") are sent from here and their
// codes shown in pop-ups over the screen on show; each tap sends its own request.
class GiftView : public UI::View, public GetSuccessViewDelegate {
public:
    UI_OBJECT_IDENTITY(GiftView, UI::View)

    // The frame's width is final: rows take it at build time.
    static std::shared_ptr<GiftView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    std::weak_ptr<GiftViewDelegate> delegate;

    // The larger of the two lists' counts.
    std::int64_t getGiftShowNum() const;
    void showNormalGift();
    void showRechargeGift();
    // The action button and the usage link of row `tag` − 1000 of the list on show.
    void lqClick(std::int64_t tag);
    void giftDetail(std::int64_t tag);
    void getSuccessView_to_mygift() override;

    const std::shared_ptr<UI::Button>& normalGiftBtn() const { return m_normalGiftBtn; }
    const std::shared_ptr<UI::Button>& rechargeGiftBtn() const { return m_rechargeGiftBtn; }
    const std::shared_ptr<UI::View>& normalGiftView() const { return m_normalGiftView; }
    const std::shared_ptr<UI::View>& rechargeGiftView() const { return m_rechargeGiftView; }
    const std::shared_ptr<UI::ImageView>& noneImg() const { return m_noneImg; }

private:
    void initSubview();
    std::shared_ptr<UI::View> createView(std::int64_t index, const GiftModel& gift);
    // The record of the list on show at that row tag, a fresh copy; null when there is none.
    std::shared_ptr<GiftModel> giftAtTag(std::int64_t tag) const;
    void showList(bool recharge);

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::Button> m_normalGiftBtn;
    std::shared_ptr<UI::Button> m_rechargeGiftBtn;
    std::vector<std::shared_ptr<GiftModel>> m_normalGiftArr;
    std::vector<std::shared_ptr<GiftModel>> m_rechargeGiftArr;
    std::shared_ptr<UI::ImageView> m_noneImg;
    std::shared_ptr<UI::View> m_normalGiftView;
    std::shared_ptr<UI::View> m_rechargeGiftView;
    bool m_showingRecharge { false };
};
