/*
 * Assembles the parts of a pop-up from plain views and the EditionParts helpers. card puts a
 * dimming button and the card into the host as siblings and returns the card, so that a caller can
 * add more to it, for instance a goldBar. Both functions pass the owner and the action on to
 * E::button, and the parent views hold what is built.
 */
#include "screenparts/cards/VipCardParts.h"

#include "screenparts/views/EditionParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<UI::View> VipCardParts::card(UI::View& host, const Texts& texts, std::weak_ptr<const void> owner,
    std::function<void()> close)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto dim = E::button({ 0, 0, W, H }, owner, std::move(close));
    dim->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    host.addSubview(dim);

    // Height follows from width to keep the picture's proportions. If E::s(80) comes to 80 on a
    // 375-wide screen, w is 295 and h about 269.
    const double w = W - E::s(80);
    const double h = w * 467 / 512;
    auto card = UI::View::make({ E::s(40), H / 2 - h / 2, w, h });
    // Added after the dimming button, so the card lies above it and is not darkened.
    host.addSubview(card);
    auto background = UI::ImageView::make(Gfx::Rect { 0, 0, w, h });
    background->setImage(UI::Image::named(texts.picture));
    card->addSubview(background);
    card->addSubview(
        E::label({ 0, 0, w, E::s(71) }, texts.heading, Gfx::Font::boldSystem(E::s(18)), texts.headingColor, Gfx::TextAlignment::Center));
    auto message = E::label({ 0, E::s(68), w, E::s(40) }, texts.message, Gfx::Font::system(E::s(13)), texts.messageColor,
        Gfx::TextAlignment::Center);
    message->setNumberOfLines(0);
    card->addSubview(message);
    return card;
}

std::shared_ptr<UI::Button> VipCardParts::goldBar(UI::View& parent, const Gfx::Rect& frame, const std::string& title,
    std::weak_ptr<const void> owner, std::function<void()> action)
{
    using E = EditionParts;
    auto box = UI::View::make(frame);
    box->setBackgroundColor(Gfx::Color::clear());
    box->layer().setCornerRadius(E::s(22));
    box->setClipsToBounds(true);
    E::horizontalGradient(*box, 0xF4CF8C, 0xDAAB57);
    parent.addSubview(box);
    // The button sits inside the box, so it takes the box's bounds and not `frame`, which is in
    // the parent's coordinates. Its clear background lets the gradient show through.
    auto go = E::button(box->bounds(), std::move(owner), std::move(action));
    go->setTitle(E::text(title));
    go->setTitleColor(Gfx::Color::whiteColor());
    go->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(16)));
    go->setBackgroundColor(Gfx::Color::clear());
    box->addSubview(go);
    return go;
}
