#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// The offer of the stable edition, full screen: for a holder of the edition (personalHaveState
// above 0 when it is made) a "下载" button that installs it, for anyone else the membership
// and purchase buttons. The variant is fixed at creation. The card zooms in; the close button
// and every action that went through close the pop-up only while installUrlVipPopCancel is "1".
class VipDownSteadySignAppView : public UI::View {
public:
    UI_OBJECT(VipDownSteadySignAppView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The icon's address (else the "shareIcon" picture) and the install link; a link that is
    // not a usable text follows the application delegate's installUrlPersonSignApp as it is at
    // install time.
    void setIconUrl(const Fnd::Str& iconUrl, const Fnd::Str& downloadUrl);
    const Fnd::Str& iconUrl() const { return m_iconUrl; }
    // The install link the install action uses now.
    Fnd::Str downloadUrl() const;

    // "下载": installs the stable edition (nothing in the member edition or while
    // personalShow is not above 0; a toast without a usable link).
    void installClick();
    // "购买会员免费送下至尊版": the membership centre, presented.
    void vipPay();
    // "购买至尊版": the purchase page, presented; logged out, the login screen.
    void personalPay();
    void close();

    // The three-button layout (nothing uses it): the buyer's two buttons higher up and
    // "免费升级至尊版" under them, all three installing.
    void initUI_02();

    bool isHolderVariant() const { return m_holder; }
    const std::shared_ptr<UI::View>& backView() const { return m_backView; }
    const std::shared_ptr<UI::Button>& installBtn1() const { return m_installBtn_1; }
    const std::shared_ptr<UI::Button>& installBtn2() const { return m_installBtn_2; }
    const std::shared_ptr<UI::Button>& installBtn3() const { return m_installBtn_3; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void initSubview();
    void initUI_01();
    // The buyer's two buttons at these design heights, with these actions.
    void buyerButtons(double firstY, double secondY, void (VipDownSteadySignAppView::*first)(),
        void (VipDownSteadySignAppView::*second)());
    // A button with the shadow strip 3 below it, on the card.
    std::shared_ptr<UI::Button> cardButton(const Gfx::Rect& frame, std::uint32_t strip, std::uint32_t background,
        std::uint32_t titleColor, double fontSize, const char* title, void (VipDownSteadySignAppView::*action)());
    void closeAfterAction();

    bool m_holder { false };
    Fnd::Str m_iconUrl;
    Fnd::Str m_downloadUrl;
    bool m_followsSharedLink { true };
    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::ImageView> m_toolImg;
    std::shared_ptr<UI::Button> m_installBtn_1;
    std::shared_ptr<UI::Button> m_installBtn_2;
    std::shared_ptr<UI::Button> m_installBtn_3;
    std::shared_ptr<UI::Button> m_closeButton;
};
