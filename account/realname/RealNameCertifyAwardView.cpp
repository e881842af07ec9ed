/*
 * Builds the award pop-up in one pass and keeps the application's pop-up count in step with it.
 * initWithFrame adds one to the count and close takes it off again, so the view has to be taken
 * down through close rather than removed directly. The claim button and the close button run the
 * same closer. setAmount replaces the amount shown at first and needs the label that initWithFrame
 * creates.
 */
#include "account/realname/RealNameCertifyAwardView.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<UI::Label> awardCentredLabel(const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(Gfx::Color::rgb(color));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    return label;
}

}

// The frame goes to the base view alone; the contents are laid out from the screen's size, so the
// two agree when the view covers the whole window.
void RealNameCertifyAwardView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    AppDelegate::shared().popWindowCountManage(1);
    setBackgroundColor(Gfx::Color::black().withAlpha(0.6));

    auto& screen = UI::Screen::main();
    double W = screen.width();
    double H = screen.height();
    std::weak_ptr<RealNameCertifyAwardView> weak = sharedAs<RealNameCertifyAwardView>();
    // Held by buttons inside this view, so it captures the view weakly; a strong capture would
    // keep the view alive through its own children.
    auto closer = [weak] {
        if (auto self = weak.lock())
            self->close();
    };

    addSubview(UI::View::make({ 20, (H - 240) / 2, W - 40, 240 }));

    double cardWidth = W - screen.fit(40);
    // Keeps the card at a 673 to 613 ratio: a card 335 wide becomes about 305 high.
    double cardHeight = cardWidth * 613 / 673;
    auto card = UI::ImageView::make({ screen.fit(20), H / 2 - cardHeight / 2, cardWidth, cardHeight });
    card->setImage(UI::Image::named("realNameCertifyAwardBg.png"));
    addSubview(card);

    auto title = awardCentredLabel({ 0, screen.fit(49), cardWidth, screen.fit(22) }, Gfx::Font::boldSystem(screen.fit(16)), 0xED2100);
    title->setText(ZMChineseConvert::languageAutoConvert("实名认证"));
    card->addSubview(title);

    m_label1 = awardCentredLabel({ 0, screen.fit(74), cardWidth, screen.fit(66) }, Gfx::Font::boldSystem(screen.fit(54)), 0xFD3E16);
    m_label1->setAttributedText(ToolClass::labelFont("¥15", Gfx::Font::system(screen.fit(25)), 1, 0));
    card->addSubview(m_label1);

    auto coupon = awardCentredLabel({ 0, screen.fit(134), cardWidth, screen.fit(20) }, Gfx::Font::system(screen.fit(14)), 0xED2100);
    coupon->setText(ZMChineseConvert::languageAutoConvert("限时领取10元优惠券"));
    card->addSubview(coupon);

    // The button is a child of this view, not of the card, so the card's origin is added to its
    // offsets. Its clear background lets the card's picture show through.
    auto claim = UI::Button::make({ card->frame().x() + screen.fit(80), card->frame().y() + screen.fit(182),
        cardWidth - screen.fit(160), screen.fit(27) });
    claim->setTitle(ZMChineseConvert::languageAutoConvert("立即领取"));
    claim->setTitleColor(Gfx::Color::whiteColor());
    claim->titleLabel()->setFont(Gfx::Font::boldSystem(screen.fit(14)));
    claim->setBackgroundColor(Gfx::Color::clear());
    claim->addTarget(weak, closer, UI::ControlEventTouchUpInside);
    addSubview(claim);

    // Centred across the screen and straddling the card's lower edge: it starts fit(20) above the
    // edge and is fit(40) high.
    auto closeButton = UI::Button::make({ W / 2 - screen.fit(20), card->frame().maxY() - screen.fit(20), screen.fit(40), screen.fit(40) });
    closeButton->setImage(UI::Image::named("coupon_2_close"));
    closeButton->setAccessibilityIdentifier("coupon_2_close");
    closeButton->addTarget(weak, closer, UI::ControlEventTouchUpInside);
    addSubview(closeButton);
}

void RealNameCertifyAwardView::setAmount(const Fnd::Str& amount)
{
    // "5" gets size 120, "15" gets 80, and an empty amount also gets 80, as its length is not 1.
    double size = Fnd::Text16::length(amount.utf8()) == 1 ? 120 : 80;
    m_label1->setText(amount);
    m_label1->setFont(Gfx::Font::boldSystem(UI::Screen::main().fit(size)));
}

void RealNameCertifyAwardView::close()
{
    // Balances the 1 added in initWithFrame; without it the application would go on counting a
    // pop-up that is gone.
    AppDelegate::shared().popWindowCountManage(-1);
    removeFromSuperview();
}
