/*
 * Covers the screen with a dimmed layer and a card that says the membership is open. initWithFrame
 * lays down the backdrop, then setVipState builds the card and its controls. The dimmed area and
 * the card's button share one action, closeClick, which takes the view off its parent.
 */
#include "vip/VipSuccessView.h"

#include "core/shell/EditionParts.h"
#include "core/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void VipSuccessView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
}

// The argument is not read. Each call adds a new set of subviews, so one call per view is enough.
void VipSuccessView::setVipState(int)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // The view owns its buttons and they own the action, so a strong capture would form a cycle
    // that keeps the view alive after closing.
    std::weak_ptr<VipSuccessView> weak = sharedAs<VipSuccessView>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeClick();
    };
    auto dim = E::button({ 0, 0, W, H }, weak, close);
    dim->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    addSubview(dim);

    const double w = W - E::s(80);
    // Holds the card at 512 to 467, so a width of 256 gives a height of 233.5.
    const double h = w * 467 / 512;
    auto card = UI::View::make({ E::s(40), H / 2 - h / 2, w, h });
    addSubview(card);
    auto background = UI::ImageView::make(Gfx::Rect { 0, 0, w, h });
    background->setImage(UI::Image::named("vipSystem_bg_buy"));
    card->addSubview(background);
    card->addSubview(E::label({ 0, 0, w, E::s(71) }, "您已成功开通PULS会员", Gfx::Font::boldSystem(E::s(18)), 0x785322,
        Gfx::TextAlignment::Center));
    auto text = E::label({ 0, E::s(68), w, E::s(40) }, "请尽情享受平台为您安排的\nPULS会员之旅吧！", Gfx::Font::system(E::s(13)),
        0xA18545, Gfx::TextAlignment::Center);
    text->setNumberOfLines(0);
    card->addSubview(text);

    auto box = UI::View::make({ E::s(40), E::s(177), w - E::s(80), E::s(44) });
    box->setBackgroundColor(Gfx::Color::clear());
    box->layer().setCornerRadius(E::s(22));
    box->setClipsToBounds(true);
    E::horizontalGradient(*box, 0xF4CF8C, 0xDAAB57);
    card->addSubview(box);
    auto go = E::button(box->bounds(), weak, close);
    go->setTitle(E::text("立即体验"));
    go->setTitleColor(Gfx::Color::whiteColor());
    go->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(16)));
    go->setBackgroundColor(Gfx::Color::clear());
    box->addSubview(go);
}

void VipSuccessView::closeClick()
{
    setHidden(true);
    removeFromSuperview();
}
