#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class Label;
}

// The recharge-success banner: a full-screen view over the visible screen showing the first
// ad of the global setting rechargeAdList, which it reads itself. A "gameinfo" ad shows the
// voucher of its game (loaded with "gameinfo") with a claim button that also starts the
// game's download; any other ad shows its picture, whose link area opens the ad's page. It
// counts down from five seconds and closes itself at the sixth tick, or at any tap that
// leaves it.
class RechargeSuccessBannerView : public UI::View {
public:
    UI_OBJECT(RechargeSuccessBannerView, UI::View)

    static constexpr std::int32_t countDownSeconds = 5;

    RechargeSuccessBannerView();
    ~RechargeSuccessBannerView() override;
    // Builds the banner for the ad, starts the count-down and, for a voucher, loads the game.
    void initWithFrame(const Gfx::Rect& frame) override;
    void dealloc() override;
    // Toasts keep clear of the card while the banner is shown.
    void didMoveToWindow() override;

    // The ad shown: the first entry of rechargeAdList (missing when the list is empty).
    const Fnd::Json& ad() const { return m_ad; }
    bool isVoucherAd() const;

    // The close actions of the two variants: hide that variant, then close.
    void closeRechargeSuccessViewClick_1();
    void closeRechargeSuccessViewClick_2();
    // The voucher's claim: claims it when it is claimable, starts the download, closes.
    void rechargeSuccessClick_1();
    // The picture's link: opens the ad's page in the web screen, closes.
    void rechargeSuccessClick_2();
    // One tick of the count-down.
    void countDown();
    // Stops the count-down and leaves the screen.
    void close();
    void getInfo();
    void getCoupon(std::int32_t couponId);

    // The game record of a voucher ad; null until "gameinfo" answers.
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }

    // The voucher variant's views (null in the picture variant) and the picture variant's.
    const std::shared_ptr<UI::View>& card1() const { return m_rechargeSuccessView_1; }
    const std::shared_ptr<UI::View>& card2() const { return m_rechargeSuccessView_2; }
    const std::shared_ptr<UI::Label>& amountLabel() const { return m_rechargeSuccessTip_1; }
    const std::shared_ptr<UI::Label>& validityLabel() const { return m_rechargeSuccessTip_11; }
    const std::shared_ptr<UI::Button>& claimBtn() const { return m_rechargeSuccessBtn_1; }
    const std::shared_ptr<UI::Button>& linkBtn() const { return m_linkBtn; }
    const std::shared_ptr<UI::Label>& countDownLabel() const { return m_countDownLabel; }

private:
    void buildVoucher(const Gfx::Rect& cardFrame);
    void buildPicture(const Gfx::Rect& cardFrame);
    // The close button 40s below the card.
    void addCloseButton(const Gfx::Rect& cardFrame, void (RechargeSuccessBannerView::*action)());
    std::shared_ptr<UI::Button> addMask(void (RechargeSuccessBannerView::*action)());
    // The ad's voucher id ("content" as an integer).
    std::int32_t voucherId() const;
    // The game's vouchers that are the ad's (none before the game record has arrived).
    std::vector<Fnd::Json> adVouchers() const;
    void gameArrived(const Fnd::Json& reply);

    Fnd::Json m_ad { Fnd::Json::missing() };
    std::shared_ptr<UI::Button> m_rechargeSuccessMaskBtn_1;
    std::shared_ptr<UI::View> m_rechargeSuccessView_1;
    std::shared_ptr<UI::Button> m_rechargeSuccessMaskBtn_2;
    std::shared_ptr<UI::View> m_rechargeSuccessView_2;
    std::shared_ptr<UI::Label> m_rechargeSuccessTip_1;
    std::shared_ptr<UI::Label> m_rechargeSuccessTip_11;
    std::shared_ptr<UI::Button> m_rechargeSuccessBtn_1;
    std::shared_ptr<UI::Button> m_linkBtn;
    std::shared_ptr<UI::Label> m_countDownLabel;
    std::int32_t m_timeInterval { countDownSeconds };
    std::shared_ptr<Fnd::Timer> m_closeTimer;
    std::shared_ptr<GameModel> m_gameModel;
};
