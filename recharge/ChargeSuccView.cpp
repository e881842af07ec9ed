/*
 * Builds a centred result card in one of two variants and lets its buttons dismiss it. The kind is
 * settled once at construction: it picks the texts, the card height and whether the left button
 * leads to to_share or to_check. Those two go through tell, which informs the delegate and then
 * removes the view; the right button goes straight to close.
 */
#include "recharge/ChargeSuccView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/payment/ChargeSuccViewDelegate.h"

std::shared_ptr<ChargeSuccView> ChargeSuccView::make(const Gfx::Rect& frame, const Fnd::Str& num, std::int32_t type)
{
    auto view = UI::alloc<ChargeSuccView>();
    view->initWithFrame(frame);
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // Runs once a shared pointer holds the view, because the button closures inside take a weak
    // pointer from it.
    view->initSubview(num, type);
    return view;
}

void ChargeSuccView::initSubview(const Fnd::Str& num, std::int32_t type)
{
    auto& screen = UI::Screen::main();
    const bool exchange = type == exchangeKind;
    const double cardWidth = screen.width() - 40;
    // The extra 20 holds the invitation line. The amount ends at 150 in both kinds; a recharge has
    // its buttons at 160, while an exchange has the line down to 170 and its buttons at 180.
    const double cardHeight = exchange ? 230 : 210;

    m_card = DetailViews::box(this, { 20, (screen.height() - cardHeight) / 2, cardWidth, cardHeight }, 0xFFFFFF);
    DetailViews::round(*m_card, 5);
    auto* card = m_card.get();

    const std::string headerText = DetailTexts::userCenter(exchange ? 151 : 438);
    // The leading spaces push the centred title to the right, making room for the tick drawn left
    // of the middle.
    m_header = DetailViews::label(card, { 0, 0, cardWidth, 50 }, Fnd::Str(Fnd::format("            %@", headerText)),
        Gfx::Font::system(15), 0xFFFFFF, Gfx::TextAlignment::Center);
    m_header->setBackgroundColor(Gfx::Color::rgb(0xFF7D74));
    DetailViews::picture(card, { cardWidth / 2 - 40, 15, 20, 20 }, UI::Image::named("bt_mine_tick"));
    auto coin = DetailViews::picture(card, { (cardWidth - 88) / 2, 70, 88, 50 }, UI::Image::named("bt_mine_gold2"));

    // A nil amount becomes empty text, so the sentence is shown without a number.
    const std::string amount = num.isNil() ? std::string() : num.utf8();
    m_amount = DetailViews::label(card, { 0, coin->frame().maxY(), cardWidth, 30 },
        Fnd::Str(Fnd::format(exchange ? "您兑换了%@平台币" : "您充入了%@平台币", amount)), Gfx::Font::system(13), 0x333333,
        Gfx::TextAlignment::Center);
    // A long amount shrinks its font to stay within the card's width.
    m_amount->setAdjustsFontSizeToFitWidth(true);
    if (exchange)
        DetailViews::label(card, { 5, m_amount->frame().maxY(), cardWidth - 5, 20 },
            Fnd::Str("邀请好友加入Zentho游戏最高单个好友获得100钱包奖励"), Gfx::Font::system(13), 0x999999, Gfx::TextAlignment::Center)
            ->setAdjustsFontSizeToFitWidth(true);

    std::weak_ptr<ChargeSuccView> weak = sharedAs<ChargeSuccView>();
    m_left = DetailViews::button(card, { 0, cardHeight - 50, cardWidth / 2, 50 }, Fnd::Str(exchange ? "前往分享" : "立即查看"),
        Gfx::Font::system(13), 0x999999, [weak, exchange] {
            if (auto self = weak.lock())
                exchange ? self->to_share() : self->to_check();
        });
    m_right = DetailViews::button(card, { cardWidth / 2, cardHeight - 50, cardWidth / 2, 50 }, Fnd::Str(exchange ? "继续兑换" : "再充一笔"),
        Gfx::Font::system(13), 0xFF7D74, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
    // Added after the buttons, so that the hairlines lie on top of them.
    DetailViews::box(card, { 0, cardHeight - 50, cardWidth, 0.5 }, 0xEEEEEE);
    DetailViews::box(card, { cardWidth / 2, cardHeight - 50, 0.5, 50 }, 0xEEEEEE);
}

void ChargeSuccView::tell(std::int32_t which)
{
    // The delegate may drop the last reference to the pop-up's host.
    auto self = sharedAs<ChargeSuccView>();
    // The delegate is told while the pop-up is still in place; if the delegate is gone, the pop-up
    // closes all the same.
    if (auto receiver = delegate.lock())
        receiver->chargeSuccView_to_detail(which);
    removeFromSuperview();
}

void ChargeSuccView::to_check() { tell(ChargeSuccViewDelegate::showRecord); }

void ChargeSuccView::to_share() { tell(ChargeSuccViewDelegate::share); }

void ChargeSuccView::close() { removeFromSuperview(); }
